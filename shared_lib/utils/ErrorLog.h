#pragma once

#include <QString>

#include <exception>

namespace brisq {

// Records a failure: one debug line "where: text", and a non-fatal report to the
// crash-reporting plug-in with the label as its reason and the stack when given. Never
// fails and never waits.
//
//   catch (const std::exception &e) { logError("Erreur chargement RDV", e); }
void logError(const QString &where, const std::exception &error, const QString &stack = {});
void logError(const QString &where, const std::exception_ptr &error, const QString &stack = {});
void logError(const QString &where, const QString &error, const QString &stack = {});

} // namespace brisq
