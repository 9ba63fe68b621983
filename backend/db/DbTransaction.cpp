/*
 * Ties a transaction to an object's lifetime. The constructor sends begin and records any failure
 * in m_begun. commit and rollback both clear m_active first, so only the first of them acts, and
 * the destructor's rollback is a no-op after either.
 */
#include "backend/db/DbTransaction.h"

namespace brisq::server {

DbTransaction::DbTransaction(DbConnection &connection)
    : m_connection(connection)
{
    const DbResult begun = m_connection.exec(QStringLiteral("begin"));
    if (!begun.ok())
        m_begun = begun.error();
    m_active = begun.ok();
}

DbTransaction::~DbTransaction()
{
    rollback();
}

Expected<void, DbError> DbTransaction::commit()
{
    if (!m_active)
        return !m_begun.ok() ? m_begun.error()
                             : DbError{QStringLiteral("25000"),
                                       QStringLiteral("no transaction is active"),
                                       {},
                                       {}};
    m_active = false;
    return commitOutcome(m_connection.exec(QStringLiteral("commit")));
}

Expected<void, DbError> DbTransaction::commitOutcome(const DbResult &committed)
{
    if (!committed.ok())
        return committed.error();
    if (committed.commandTag() == QLatin1String("ROLLBACK"))
        return DbError{
            QStringLiteral("25P02"), QStringLiteral("the transaction was rolled back"), {}, {}};
    return {};
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    leave(m_connection);
}

void DbTransaction::leave(DbConnection &connection)
{
    if (!connection.inTransaction())
        return;
    // If the rollback fails, or the connection still reports a transaction afterwards, its state
    // is unknown, so the connection is closed instead of being reused.
    if (!connection.exec(QStringLiteral("rollback")).ok() || connection.inTransaction())
        connection.close();
}

} // namespace brisq::server
