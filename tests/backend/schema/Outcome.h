#pragma once

#include "backend/db/DbResult.h"

#include <QRegularExpression>
#include <QString>

namespace brisq::test::schema {

// How a statement ended, for tables of cases: "ok", the refusal code when the error message is
// one ("slot_taken"), else the SQLSTATE ("42501", "23505").
inline QString outcomeOf(const server::DbResult &result)
{
    if (result.ok())
        return QStringLiteral("ok");
    static const QRegularExpression code(QStringLiteral("^[a-z]+(_[a-z]+)+$"));
    if (code.match(result.error().message).hasMatch())
        return result.error().message;
    return result.error().sqlState;
}

} // namespace brisq::test::schema
