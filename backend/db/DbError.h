#pragma once

#include <QString>

namespace brisq::server {

// A database failure as PostgreSQL reports it. An empty sqlState with an empty message means
// "no error". Connection-level failures (no server, lost link) carry sqlState "08006".
struct DbError {
    QString sqlState;
    QString message;
    QString detail;
    QString hint;

    bool isError() const { return !sqlState.isEmpty() || !message.isEmpty(); }
    explicit operator bool() const { return isError(); }

    static DbError connection(const QString &message)
    {
        return DbError{QStringLiteral("08006"), message, {}, {}};
    }
};

} // namespace brisq::server
