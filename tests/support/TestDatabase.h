#pragma once

#include "backend/db/DbConnection.h"

#include <QString>

namespace brisq::test {

// This test process's own database, cloned from the migrated template the first time a test
// asks for it and dropped when the process ends. Backend tests (declared BACKEND) only.
class TestDatabase {
public:
    // The process's database; fails the calling test (gtest assertion) when it cannot be made.
    static TestDatabase &instance();

    const QString &name() const { return m_name; }
    server::DbConnectParams params() const;
    // A superuser connection to the database, opened on first use.
    server::DbConnection &connection();
    // A new superuser connection (e.g. for a second session).
    server::DbConnection connect() const;

    // Runs `sql` as superuser and fails the calling test on error.
    server::DbResult exec(const QString &sql, const QVariantList &params = {});
    // Removes every account and what hangs on it, so a test that signs up fixed addresses or
    // counts accounts passes whatever ran before it in the same process.
    void removeAccounts();

private:
    TestDatabase() = default;
    server::Expected<void, QString> create();
    void drop();

    QString m_name;
    server::DbConnection m_connection;
};

} // namespace brisq::test
