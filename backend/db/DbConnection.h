#pragma once

#include "backend/common/Expected.h"
#include "backend/db/DbResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

struct pg_result; // libpq's PGresult

namespace brisq::server {

// Where and as whom to connect. `host` is a unix socket folder (or a host name); every
// field is passed to libpq as a separate keyword, so no value can change the others.
struct DbConnectParams {
    QString host;
    int port = 5432;
    QString dbname;
    QString user;
    QString applicationName = QStringLiteral("brisqueval");
};

// One statement and its parameters, bound as DbConnection::exec binds them.
struct DbStatement {
    QString sql;
    QVariantList params;
};

// One libpq connection. Not thread-safe: use it from one thread at a time. Movable, not
// copyable; closes on destruction. Failures never throw: they come back as Expected/DbResult.
class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(DbConnection &&other) noexcept;
    DbConnection &operator=(DbConnection &&other) noexcept;
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // Opens (or reopens) the connection.
    Expected<void, DbError> open(const DbConnectParams &params);
    void close();
    // True while the link to the server is usable.
    bool isOpen() const;
    const DbConnectParams &params() const { return m_params; }
    // Inside a transaction block (open or failed).
    bool inTransaction() const;

    // Runs ONE statement with every parameter bound as text ($1, $2...). An invalid QVariant
    // or one holding nullptr is SQL NULL (a null QString is an empty text, never NULL); bool is
    // true/false; date-times are ISO-8601 UTC; maps, lists and JSON values are compact JSON;
    // everything else is QVariant::toString().
    DbResult exec(const QString &sql, const QVariantList &params = {});
    // Sends every statement at once and reads the results in order: one round trip (libpq
    // pipeline mode). They run as exec would run them one after another, except that once one
    // fails, the rest up to the end are skipped (their result is that failure too). Statements
    // outside BEGIN/COMMIT each commit on their own. A connection left unusable is closed.
    // With `closeIdleAfterBytes`, a connection left outside a transaction whose largest result
    // took that many bytes or more is closed before the results are copied out of libpq: its
    // input buffer, grown to that result's size and kept for the connection's life, goes first.
    QList<DbResult> execPipeline(const QList<DbStatement> &statements,
                                 qint64 closeIdleAfterBytes = 0);
    // Runs a script of several statements without parameters (migrations); returns no rows.
    // Statements run in one implicit transaction unless the script manages its own.
    DbResult execScript(const QString &sql);

    // For LISTEN: the connection's socket, to watch for readability (-1 when closed), and the
    // payloads of the notifications that have arrived, oldest first (takes what the socket
    // holds without waiting). A lost link is an error.
    int socketDescriptor() const;
    Expected<QList<QByteArray>, DbError> takeNotifications();

    // The text form a parameter is bound with, as UTF-8 (std::nullopt = NULL).
    static DbBytes toParameterBytes(const QVariant &value);

private:
    struct Private;
    // The result of one statement; takes `res` (cleared here).
    DbResult resultOf(pg_result *res);
    std::unique_ptr<Private> d;
    DbConnectParams m_params;
};

} // namespace brisq::server
