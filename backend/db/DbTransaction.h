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

    // What the answer to a COMMIT says: its failure, or 25P02 when PostgreSQL rolled back a
    // transaction that had already failed (it answers ROLLBACK, not an error).
    static Expected<void, DbError> commitOutcome(const DbResult &committed);
    // Rolls back whatever transaction `connection` is in; a connection that cannot leave it is
    // closed (reopened by its owner), so no setting of that transaction outlives it.
    static void leave(DbConnection &connection);

private:
    DbConnection &m_connection;
    Expected<void, DbError> m_begun;
    bool m_active = false;
};

} // namespace brisq::server
