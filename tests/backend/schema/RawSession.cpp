/*
 * Gives tests an extra database connection driven directly through libpq, next to the shared test
 * connection. exec() is start() followed by finish(). Splitting them lets a statement be sent and
 * left blocked while another session works, with finish() later collecting every result it
 * produced. beginRequest() opens a transaction under a request role and claims. notifications()
 * buffers NOTIFY messages of every channel in m_received and hands out only those of the channel
 * asked for. waitUntilBlocked() uses a second session to poll the server until a given backend
 * waits on a lock.
 */
#include "tests/backend/schema/RawSession.h"

#include "tests/support/TestDatabase.h"

#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/select.h>

namespace brisq::test::schema {

namespace {

// ok covers both statements without rows and queries with rows. On failure the SQLSTATE and the
// primary message are kept. On success only row 0, column 0 is read, and a SQL null there also
// gives "", since libpq returns an empty string for nulls.
RawOutcome outcomeOf(PGresult *result)
{
    RawOutcome outcome;
    const ExecStatusType status = PQresultStatus(result);
    outcome.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!outcome.ok) {
        outcome.sqlState = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        outcome.message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    } else if (PQntuples(result) > 0 && PQnfields(result) > 0) {
        outcome.firstValue = QString::fromUtf8(PQgetvalue(result, 0, 0));
    }
    return outcome;
}

} // namespace

RawSession::RawSession()
{
    // The QByteArrays must outlive PQconnectdbParams, because the values array only points into
    // them. No password is passed.
    const server::DbConnectParams params = TestDatabase::instance().params();
    const QByteArray host = params.host.toUtf8();
    const QByteArray port = QByteArray::number(params.port);
    const QByteArray dbname = params.dbname.toUtf8();
    const QByteArray user = params.user.toUtf8();
    const char *keywords[] = {"host", "port", "dbname", "user", nullptr};
    const char *values[] = {host.constData(), port.constData(), dbname.constData(),
                            user.constData(), nullptr};
    // libpq returns a connection object even when the connection fails, so the status check below
    // and the PQfinish in the destructor are still valid.
    m_conn = PQconnectdbParams(keywords, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK)
        ADD_FAILURE() << "raw session: " << PQerrorMessage(m_conn);
}

RawSession::~RawSession()
{
    PQfinish(m_conn);
}

RawOutcome RawSession::exec(const QString &sql)
{
    start(sql);
    return finish();
}

void RawSession::start(const QString &sql)
{
    // PQsendQuery accepts several statements separated by semicolons, which beginRequest relies
    // on.
    if (!PQsendQuery(m_conn, sql.toUtf8().constData()))
        ADD_FAILURE() << "raw session send: " << PQerrorMessage(m_conn);
}

RawOutcome RawSession::finish()
{
    // Several statements give several results: the outcome is the first failure, else the last.
    RawOutcome outcome;
    bool failed = false;
    // PQgetResult returns null after the last result. Draining them all is what leaves the
    // connection ready for the next query.
    while (PGresult *result = PQgetResult(m_conn)) {
        const RawOutcome one = outcomeOf(result);
        // Once a statement has failed, later results do not overwrite its outcome, so an error in
        // "begin; ..." is not hidden by what follows.
        if (!failed)
            outcome = one;
        failed = failed || !one.ok;
        PQclear(result);
    }
    return outcome;
}

void RawSession::beginRequest(const QString &role, const QString &accountId)
{
    // The third argument true makes both settings local to the transaction, so they vanish at
    // commit or rollback. The role and account id are spliced into the SQL text as they are.
    const RawOutcome begun =
        exec(QStringLiteral(
                 "begin; select set_config('role', '%1', true),"
                 " set_config('request.jwt.claims', '{\"sub\":\"%2\",\"role\":\"%1\"}', true)")
                 .arg(role, accountId));
    // The assertion ends only this function, not the test that called it.
    ASSERT_TRUE(begun.ok) << begun.message.toStdString();
}

int RawSession::backendPid() const
{
    return PQbackendPID(m_conn);
}

QList<QByteArray> RawSession::notifications(const QString &channel, int atLeast)
{
    QList<QByteArray> wanted;
    // Reads whatever input has arrived and moves every notification into m_received. It then takes
    // out the ones on `channel`, leaving other channels for later calls.
    auto collect = [&] {
        PQconsumeInput(m_conn);
        while (PGnotify *notify = PQnotifies(m_conn)) {
            m_received.append({QString::fromUtf8(notify->relname), QByteArray(notify->extra)});
            PQfreemem(notify);
        }
        for (auto it = m_received.begin(); it != m_received.end();) {
            if (it->first == channel) {
                wanted.append(it->second);
                it = m_received.erase(it);
            } else {
                ++it;
            }
        }
    };
    collect();
    // Notifications of a committed transaction are already on their way: wait on the socket
    // (bounded, so a missing one fails the test instead of hanging it).
    for (int round = 0; wanted.size() < atLeast && round < 100; ++round) {
        const int socket = PQsocket(m_conn);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket, &readable);
        timeval wait{0, 100 * 1000};
        // The return value of select is not needed: collect() runs after every wait anyway.
        select(socket + 1, &readable, nullptr, nullptr, &wait);
        collect();
    }
    return wanted;
}

void waitUntilBlocked(RawSession &observer, int pid)
{
    // There are up to 500 polls 10 ms apart, so roughly 5 seconds plus query time before the
    // failure is reported. A count of "1" means the backend is waiting on a lock.
    for (int round = 0; round < 500; ++round) {
        const RawOutcome waiting =
            observer.exec(QStringLiteral("select count(*) from pg_stat_activity where pid = %1"
                                         " and wait_event_type = 'Lock'")
                              .arg(pid));
        if (waiting.firstValue == QLatin1String("1"))
            return;
        QThread::msleep(10);
    }
    ADD_FAILURE() << "session " << pid << " never waited for a lock";
}

} // namespace brisq::test::schema
