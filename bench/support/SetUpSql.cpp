/*
 * Runs one set-up statement and turns a database failure into an exception carrying its message.
 */
#include "bench/support/SetUpSql.h"

#include <stdexcept>

namespace brisq::bench {

void execOrThrow(server::DbConnection &db, const QString &sql, const QVariantList &params)
{
    const server::DbResult result = db.exec(sql, params);
    if (!result.ok())
        throw std::runtime_error(result.error().message.toStdString());
}

} // namespace brisq::bench
