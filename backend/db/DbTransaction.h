#pragma once

#include "backend/db/DbConnection.h"

namespace brisq::server {

// One transaction on a connection: begun on construction, rolled back on destruction unless
// commit() succeeded. Check begun() after construction: a transaction that could not begin
// does nothing.
class DbTransaction {
public:
    explicit DbTransaction(DbConnection &connection);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    // Whether the transaction could begin, else why not.
    const Expected<void, DbError> &begun() const { return m_begun; }
    bool isActive() const { return m_active; }

    // Commits; on failure the transaction is over (PostgreSQL rolls it back) and the error
    // (e.g. a deferred constraint) is returned.
    Expected<void, DbError> commit();
    void rollback();

private:
    DbConnection &m_connection;
    Expected<void, DbError> m_begun;
    bool m_active = false;
};

} // namespace brisq::server
