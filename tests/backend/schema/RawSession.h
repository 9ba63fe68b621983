#pragma once

// A second (third...) session on the test database straight through libpq, for what the
// request helpers cannot do: listening to notifications and leaving a statement running while
// another session works.
#include <QByteArray>
#include <QList>
#include <QString>

struct pg_conn;

namespace brisq::test::schema {

struct RawOutcome {
    bool ok = false;
    QString sqlState;
    QString message;
    QString firstValue; // first row, first column ("" when none)
};

class RawSession {
public:
    // Connects as the superuser to this process's test database (fails the test on error).
    RawSession();
    ~RawSession();
    RawSession(const RawSession &) = delete;
    RawSession &operator=(const RawSession &) = delete;

    // Runs `sql` (one or more statements) and waits for it.
    RawOutcome exec(const QString &sql);
    // Starts `sql` without waiting; finish() waits for its outcome.
    void start(const QString &sql);
    RawOutcome finish();

    // Opens a request transaction as the given role and claims (ends with exec("commit")).
    void beginRequest(const QString &role, const QString &accountId);

    int backendPid() const;
    // The payloads received on `channel` since the last call, waiting until at least
    // `atLeast` have arrived.
    QList<QByteArray> notifications(const QString &channel, int atLeast);

private:
    pg_conn *m_conn = nullptr;
    QList<std::pair<QString, QByteArray>> m_received;
};

// True once the session with `pid` waits for a lock (asked through another session).
void waitUntilBlocked(RawSession &observer, int pid);

} // namespace brisq::test::schema
