#pragma once

// Small helpers shared by the services of this folder: which backend client they talk
// through, the signed-in user, the wire form of instants, the duplicate-key refusal, and
// work started without anyone waiting for it.
#include "platform/backend_client/SupabaseClient.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <exception>
#include <initializer_list>

namespace brisq::shared {

// The client a service talks through: the given one, else the process's (SupabaseConfig,
// which must be initialised by then).
backend::SupabaseClient &backendClient(backend::SupabaseClient *given);

// The signed-in user's id on that client; empty when nobody is signed in.
QString signedInUserId(backend::SupabaseClient &client);

// A select list: the columns joined by ", ".
QString columnList(std::initializer_list<QLatin1StringView> columns);

// The query run, and run again on network trouble (retryTransient). Each attempt sends the
// same request.
QCoro::Task<QVariantList> retried(const backend::TransformQuery &query);
QCoro::Task<std::optional<QVariantMap>> retried(const backend::SingleRowQuery &query);
QCoro::Task<void> retried(const backend::WriteQuery &query);
QCoro::Task<QVariantList> retried(const backend::ReturningWriteQuery &query);

// An instant as rows carry it: UTC ISO-8601 with milliseconds.
QString isoUtc(const QDateTime &instant);

// Whether the failure is the backend's duplicate-key refusal (code "23505").
bool isUniqueViolation(const std::exception_ptr &failure);

// Lets a started task run to its end with nobody waiting; its failure is dropped.
void runDetached(QCoro::Task<void> task);

} // namespace brisq::shared
