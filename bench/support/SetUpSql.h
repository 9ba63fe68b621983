#pragma once

#include "backend/db/DbConnection.h"

#include <QString>
#include <QVariantList>

namespace brisq::bench {

// Runs one statement of a benchmark's set-up (seeding, analysing); a failure throws
// std::runtime_error with the database's message, so the program stops before measuring.
void execOrThrow(server::DbConnection &db, const QString &sql, const QVariantList &params = {});

} // namespace brisq::bench
