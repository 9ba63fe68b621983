#pragma once

#include "backend/common/Expected.h"
#include "backend/db/DbError.h"

#include <QString>

namespace brisq::test {

inline QString reasonText(const QString &reason)
{
    return reason.isEmpty() ? QStringLiteral("failed without a reason") : reason;
}

inline QString reasonText(const server::DbError &error)
{
    return reasonText(QStringLiteral("%1 %2").arg(error.sqlState, error.message).trimmed());
}

// A server result's failure as text, empty only when it succeeded: a test asserts success
// with `ASSERT_EQ(failureText(x), QString())` and still sees the reason when it fails.
template <typename T, typename E> QString failureText(const server::Expected<T, E> &result)
{
    return result.ok() ? QString() : reasonText(result.error());
}

// The SQLSTATE a database result failed with, empty when it succeeded.
template <typename T> QString sqlStateOf(const server::Expected<T, server::DbError> &result)
{
    return result.ok() ? QString() : result.error().sqlState;
}

} // namespace brisq::test
