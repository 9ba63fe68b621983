#include "backend/gateway/rest/ErrorMapping.h"

namespace brisq::server::rest {

int httpStatusForSqlState(const QString &sqlState, bool anonymous)
{
    struct Rule {
        const char *code; // exact code, or class prefix
        int status;
    };
    // Exact codes before the classes they belong to. Class 54 (a statement past a program
    // limit: too many columns or arguments, too complex) is the request's doing: 400. P0002
    // (no_data_found) is what our functions raise for a row that is not there, or not the
    // caller's to see: 404.
    static const Rule rules[] = {
        {"23503", 409}, {"23505", 409}, {"25006", 405}, {"53400", 500}, {"P0001", 400},
        {"P0002", 404}, {"42883", 404}, {"42P01", 404}, {"42P17", 500}, {"08", 503},
        {"09", 500},    {"0L", 403},    {"0P", 403},    {"25", 500},    {"28", 403},
        {"2D", 500},    {"38", 500},    {"39", 500},    {"3B", 500},    {"40", 500},
        {"53", 503},    {"54", 400},    {"55", 500},    {"57", 500},    {"58", 500},
        {"F0", 500},    {"HV", 500},    {"P0", 500},    {"XX", 500},
    };
    if (sqlState.isEmpty())
        return 500;
    if (sqlState == u"42501")
        return anonymous ? 401 : 403;
    for (const Rule &rule : rules)
        if (sqlState.startsWith(QLatin1String(rule.code)))
            return rule.status;
    return 400;
}

RestError restErrorFrom(const DbError &error, bool anonymous)
{
    RestError out{
        httpStatusForSqlState(error.sqlState, anonymous), error.sqlState, error.message, {}, {}};
    if (!error.detail.isEmpty())
        out.details = error.detail;
    if (!error.hint.isEmpty())
        out.hint = error.hint;
    return out;
}

} // namespace brisq::server::rest
