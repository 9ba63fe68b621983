#pragma once

#include "backend/db/DbConnection.h"

namespace brisq::server {

// One transaction on a connection: begun on construction, rolled back on destruction unless
// commit() succeeded. Check error() after construction: a transaction that could not begin
// does nothing.
class DbTransaction {
public:
    explicit DbTransaction(DbConnection &connection);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    // The failure to begin, empty when the transaction is open.
    const DbError &error() const { return m_beginError; }
    bool isActive() const { return m_active; }

    // Commits; on failure the transaction is over (PostgreSQL rolls it back) and the error
    // (e.g. a deferred constraint) is returned.
    DbError commit();
    void rollback();

private:
    DbConnection &m_connection;
    DbError m_beginError;
    bool m_active = false;
};

} // namespace brisq::server
