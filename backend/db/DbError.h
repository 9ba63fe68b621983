#pragma once

#include <QString>

namespace brisq::server {

// A database failure as PostgreSQL reports it, the error of the server's Expected results.
// Connection-level failures (no server, lost link) carry sqlState "08006". Inside a DbResult
// an empty one (no sqlState, no message) stands for "no error"; ask the result's ok().
struct DbError {
    QString sqlState;
    QString message;
    QString detail;
    QString hint;

    bool isError() const { return !sqlState.isEmpty() || !message.isEmpty(); }

    static DbError connection(const QString &message)
    {
        return DbError{QStringLiteral("08006"), message, {}, {}};
    }
};

} // namespace brisq::server
