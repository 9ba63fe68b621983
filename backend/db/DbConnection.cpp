/*
 * Wraps one libpq connection. open connects with separate keyword and value arrays; exec and
 * execScript send SQL and turn each PGresult into a DbResult through resultOf; execPipeline sends
 * a batch in pipeline mode and reads the answers back in order. Parameters pass through
 * toParameterBytes into BoundParameters, whose buffers must outlive the libpq call that reads
 * their pointers. The PGconn lives in Private, so a moved-from object has a null d, which open
 * recreates and the other public methods check. Failures come back as DbError values, and a
 * failure that leaves the link unusable closes it, so isOpen then reports false.
 */
#include "backend/db/DbConnection.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace brisq::server {

namespace {

// Server notices (NOTICE, WARNING of idempotent DDL...) are not errors: keep them off stderr.
void ignoreNotice(void *, const char *) {}

// A null C string from libpq becomes a null QString instead of being dereferenced; other text is
// read as UTF-8, the client_encoding that open requests.
QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// One value's bytes; a large one with free room before it (kValueHeadroom).
QByteArray valueBytes(const char *data, qsizetype length)
{
    // Smaller values are copied plainly. For example, a 20480-byte value is at least
    // kRoomyValueBytes (16384), so it gets a buffer of 1024 + 20480 bytes, is copied in at offset
    // 1024, and the first 1024 bytes are then dropped from the view.
    if (length < kRoomyValueBytes)
        return QByteArray(data, length);
    QByteArray value(kValueHeadroom + length, Qt::Uninitialized);
    std::memcpy(value.data() + kValueHeadroom, data, size_t(length));
    value.remove(0, kValueHeadroom); // moves the start forward: the room stays free in front
    return value;
}

// With no result at all, the connection's message is the only source. Otherwise the diagnostic
// fields are read one by one, falling back to the whole result message, then to 08006 when the
// link is down and XX000 otherwise, so the error returned always has a sqlState and isError() is
// true.
DbError errorOf(const PGresult *res, PGconn *conn)
{
    if (!res)
        return DbError::connection(text(PQerrorMessage(conn)).trimmed());
    DbError error;
    error.sqlState = text(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    error.message = text(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
    error.detail = text(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL));
    error.hint = text(PQresultErrorField(res, PG_DIAG_MESSAGE_HINT));
    if (error.message.isEmpty())
        error.message = text(PQresultErrorMessage(res)).trimmed();
    if (error.sqlState.isEmpty() && PQstatus(conn) != CONNECTION_OK)
        error.sqlState = QStringLiteral("08006");
    if (error.sqlState.isEmpty())
        error.sqlState = QStringLiteral("XX000");
    return error;
}

QByteArray jsonText(const QVariant &value)
{
    return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
}

} // namespace

struct DbConnection::Private {
    PGconn *conn = nullptr;
    ~Private()
    {
        if (conn)
            PQfinish(conn);
    }
};

DbConnection::DbConnection()
    : d(std::make_unique<Private>())
{
}
DbConnection::~DbConnection() = default;
DbConnection::DbConnection(DbConnection &&other) noexcept = default;
DbConnection &DbConnection::operator=(DbConnection &&other) noexcept = default;

Expected<void, DbError> DbConnection::open(const DbConnectParams &params)
{
    // Closing first lets open also act as a reopen. A moved-from object has no Private, so one is
    // made again.
    close();
    if (!d)
        d = std::make_unique<Private>();
    // The params are kept even when connecting fails, so params() reports the last attempt.
    m_params = params;
    // These UTF-8 buffers back the values array and must live until PQconnectdbParams returns.
    const QByteArray host = params.host.toUtf8();
    const QByteArray port = QByteArray::number(params.port);
    const QByteArray dbname = params.dbname.toUtf8();
    const QByteArray user = params.user.toUtf8();
    const QByteArray app = params.applicationName.toUtf8();
    const char *keys[] = {
        "host", "port", "dbname", "user", "application_name", "client_encoding", "connect_timeout",
        nullptr};
    // An empty host, dbname or user is passed as nullptr, which libpq treats as not given, so its
    // own defaults apply. The port and application name are always passed. connect_timeout is in
    // seconds.
    const char *values[] = {host.isEmpty() ? nullptr : host.constData(),
                            port.constData(),
                            dbname.isEmpty() ? nullptr : dbname.constData(),
                            user.isEmpty() ? nullptr : user.constData(),
                            app.constData(),
                            "UTF8",
                            "10",
                            nullptr};
    // An expand_dbname of 0 keeps dbname a plain name that is never parsed as a connection string.
    d->conn = PQconnectdbParams(keys, values, 0);
    if (!d->conn)
        return DbError::connection(QStringLiteral("out of memory"));
    if (PQstatus(d->conn) != CONNECTION_OK) {
        const DbError error = DbError::connection(text(PQerrorMessage(d->conn)).trimmed());
        // The failed PGconn still has to be freed. The message is copied into error before close
        // frees the connection.
        close();
        return error;
    }
    // This is set on each new PGconn after a successful connect, because open makes a fresh
    // connection every time.
    PQsetNoticeProcessor(d->conn, ignoreNotice, nullptr);
    return {};
}

void DbConnection::close()
{
    if (d && d->conn) {
        PQfinish(d->conn);
        d->conn = nullptr;
    }
}

bool DbConnection::isOpen() const
{
    return d && d->conn && PQstatus(d->conn) == CONNECTION_OK;
}

int DbConnection::socketDescriptor() const
{
    return d && d->conn ? PQsocket(d->conn) : -1;
}

Expected<QList<QByteArray>, DbError> DbConnection::takeNotifications()
{
    if (!isOpen())
        return DbError::connection(QStringLiteral("not connected"));
    // PQconsumeInput reads what the socket holds without blocking. A zero return or a dropped
    // status means the link is lost.
    if (PQconsumeInput(d->conn) == 0 || PQstatus(d->conn) != CONNECTION_OK)
        return DbError::connection(text(PQerrorMessage(d->conn)).trimmed());
    QList<QByteArray> payloads;
    // Queued notifications come out oldest first; each is freed with PQfreemem after its payload
    // is copied.
    while (PGnotify *notify = PQnotifies(d->conn)) {
        payloads.append(QByteArray(notify->extra));
        PQfreemem(notify);
    }
    return payloads;
}

DbBytes DbConnection::toParameterBytes(const QVariant &value)
{
    // An SQL NULL comes back as std::nullopt, which BoundParameters turns into a null pointer.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::QDateTime:
        // The value is converted to UTC first, so 12:00 at +02:00 is sent as 10:00 with a Z suffix
        // and milliseconds.
        return value.toDateTime().toUTC().toString(Qt::ISODateWithMs).toUtf8();
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
        return jsonText(value);
    case QMetaType::QJsonObject:
        return QJsonDocument(value.toJsonObject()).toJson(QJsonDocument::Compact);
    case QMetaType::QJsonArray:
        return QJsonDocument(value.toJsonArray()).toJson(QJsonDocument::Compact);
    case QMetaType::QJsonDocument:
        return value.toJsonDocument().toJson(QJsonDocument::Compact);
    // A JSON null or undefined is SQL NULL. Other JSON values recurse through their QVariant form,
    // so a JSON bool becomes true or false and a JSON string its plain text.
    case QMetaType::QJsonValue: {
        const QJsonValue json = value.toJsonValue();
        if (json.isNull() || json.isUndefined())
            return std::nullopt;
        return toParameterBytes(json.toVariant());
    }
    default:
        return value.toString().toUtf8();
    }
}

namespace {

// A statement's parameters as libpq takes them; `storage` keeps the bytes alive.
struct BoundParameters {
    // NULL parameters add no entry to storage, so storage and values are not index-aligned; values
    // holds one pointer per parameter, nullptr for NULL.
    QByteArrayList storage;
    std::vector<const char *> values;

    explicit BoundParameters(const QVariantList &params)
    {
        storage.reserve(params.size());
        values.reserve(params.size());
        for (const QVariant &param : params) {
            const DbBytes bytes = DbConnection::toParameterBytes(param);
            if (!bytes) {
                values.push_back(nullptr);
                continue;
            }
            storage.append(*bytes);
            values.push_back(storage.last().constData());
        }
    }
};

// Queues one statement without waiting for its answer. The null types, lengths and formats make
// every parameter text and ask for text results.
bool sendStatement(PGconn *conn, const DbStatement &statement)
{
    const BoundParameters bound(statement.params);
    return PQsendQueryParams(conn, statement.sql.toUtf8().constData(), int(bound.values.size()),
                             nullptr, bound.values.data(), nullptr, nullptr, 0) == 1;
}

} // namespace

// A null result or any status other than command-ok or tuples-ok becomes a failure through
// errorOf. Either way res is cleared here, so the caller must not touch it afterwards.
DbResult DbConnection::resultOf(PGresult *res)
{
    DbResult result;
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        result = DbResult::failure(errorOf(res, d->conn));
        PQclear(res);
        return result;
    }
    const int columns = PQnfields(res);
    const int rows = PQntuples(res);
    result.m_columns.reserve(columns);
    for (int c = 0; c < columns; ++c)
        result.m_columns.append(text(PQfname(res, c)));
    result.m_rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QList<DbBytes> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(res, r, c))
                row.append(std::nullopt);
            else
                row.append(valueBytes(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
        }
        result.m_rows.append(std::move(row));
    }
    // PQcmdTuples is empty for commands without a row count, and toLongLong turns that into 0.
    result.m_affected = QByteArray(PQcmdTuples(res)).toLongLong();
    result.m_commandTag = text(PQcmdStatus(res));
    PQclear(res);
    return result;
}

DbResult DbConnection::exec(const QString &sql, const QVariantList &params)
{
    if (!isOpen())
        return DbResult::failure(DbError::connection(QStringLiteral("not connected")));
    const BoundParameters bound(params);
    // PQexecParams waits for the answer, so bound only needs to live until this call returns.
    return resultOf(PQexecParams(d->conn, sql.toUtf8().constData(), int(bound.values.size()),
                                 nullptr, bound.values.data(), nullptr, nullptr, 0));
}

QList<DbResult> DbConnection::execPipeline(const QList<DbStatement> &statements,
                                           qint64 closeIdleAfterBytes)
{
    QList<DbResult> results;
    // Pads results with the same error up to one entry per statement, so a caller always gets
    // statements.size() results even after failing partway through.
    const auto failAll = [&](const DbError &error) {
        while (results.size() < statements.size())
            results.append(DbResult::failure(error));
        return results;
    };
    if (!isOpen())
        return failAll(DbError::connection(QStringLiteral("not connected")));
    if (PQenterPipelineMode(d->conn) != 1)
        return failAll(DbError::connection(text(PQerrorMessage(d->conn)).trimmed()));
    for (const DbStatement &statement : statements) {
        if (!sendStatement(d->conn, statement)) {
            const DbError error = DbError::connection(text(PQerrorMessage(d->conn)).trimmed());
            close(); // half a pipeline was sent: nothing on this link can be trusted
            return failAll(error);
        }
    }
    // This adds the sync point that ends the pipeline and flushes the queued statements to the
    // server.
    if (PQpipelineSync(d->conn) != 1) {
        const DbError error = DbError::connection(text(PQerrorMessage(d->conn)).trimmed());
        close();
        return failAll(error);
    }
    // Each statement's results end with a null; the first failure makes the rest
    // PGRES_PIPELINE_ABORTED, which stand for that failure. libpq's results are kept until the
    // pipeline is over, so the connection can be closed before they are copied out.
    struct Answer {
        std::unique_ptr<PGresult, decltype(&PQclear)> result{nullptr, &PQclear};
        bool aborted = false;
    };
    std::vector<Answer> answers(size_t(statements.size()));
    size_t largest = 0;
    bool allSucceeded = true;
    for (Answer &answer : answers) {
        // Reads one statement's results up to the null that ends them. If there are several, only
        // the last is kept (reset frees the earlier ones), and largest tracks result memory for
        // the close rule below.
        while (PGresult *res = PQgetResult(d->conn)) {
            const ExecStatusType status = PQresultStatus(res);
            answer.aborted = status == PGRES_PIPELINE_ABORTED;
            allSucceeded = allSucceeded && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
            answer.result.reset(res);
            largest = std::max(largest, PQresultMemorySize(res));
        }
        // A lost link also makes PQgetResult return null, so the status is checked after each
        // statement instead of trusting the nulls.
        if (PQstatus(d->conn) != CONNECTION_OK) {
            const DbError lost = DbError::connection(text(PQerrorMessage(d->conn)).trimmed());
            close();
            return failAll(lost);
        }
    }
    // The end of the pipeline.
    PGresult *sync = PQgetResult(d->conn);
    // After one slot per statement, the next result must be the sync marker; anything else means
    // the answers did not line up with the statements.
    const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    if (!synced || PQexitPipelineMode(d->conn) != 1) {
        // Results out of step with the statements: nothing read can be trusted, nor the link.
        close();
        return failAll(DbError::connection(QStringLiteral("pipeline results out of step")));
    }
    // libpq's input buffer has grown to the largest result: closing now lets it go before the
    // results are copied, so a large one is never held three times at once.
    if (closeIdleAfterBytes > 0 && qint64(largest) >= closeIdleAfterBytes && allSucceeded &&
        !inTransaction())
        close();
    // Once a statement fails, its error is copied to every aborted statement after it. For
    // example, if A succeeds, B fails with 23505 and C is aborted, the results are ok, 23505,
    // 23505. An aborted statement seen before any failure gets 25P02.
    std::optional<DbError> firstFailure;
    for (Answer &answer : answers) {
        // This is the answer for a slot whose statement produced no result at all.
        DbResult result = DbResult::failure(DbError::connection(QStringLiteral("no result")));
        if (answer.aborted)
            result = DbResult::failure(firstFailure.value_or(
                DbError{QStringLiteral("25P02"), QStringLiteral("skipped after a failure"), {}, {}}));
        else if (answer.result)
            result = resultOf(answer.result.release());
        if (!result.ok() && !firstFailure)
            firstFailure = result.error();
        results.append(std::move(result));
    }
    return results;
}

bool DbConnection::inTransaction() const
{
    // Only PQTRANS_IDLE counts as outside; active, in-block, in-error and unknown states all count
    // as inside.
    return isOpen() && PQtransactionStatus(d->conn) != PQTRANS_IDLE;
}

DbResult DbConnection::execScript(const QString &sql)
{
    if (!isOpen())
        return DbResult::failure(DbError::connection(QStringLiteral("not connected")));
    // PQexec without parameters uses the simple query protocol, which accepts several
    // semicolon-separated statements. Only the final result is returned, and its rows are
    // discarded here.
    PGresult *res = PQexec(d->conn, sql.toUtf8().constData());
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    DbResult result;
    // An empty or comment-only script answers PGRES_EMPTY_QUERY, which counts as success.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        result = DbResult::failure(errorOf(res, d->conn));
    PQclear(res);
    return result;
}

} // namespace brisq::server
