/*
 * Loads the publication's tables in schema public, with their columns and primary keys, in one
 * catalogue query followed by a claims reading, and shares the result as a shared pointer to
 * const. get loads only when nothing is held, reload loads unless the last load is under a second
 * old, refresh always loads, and current never queries. load queries without holding the mutex and
 * swaps the pointer in under it, so callers still holding an older catalogue keep it alive.
 */
#include "backend/gateway/realtime/PublishedCatalog.h"

#include <QJsonObject>

namespace brisq::server::realtime {

const PublishedColumn *PublishedTable::column(const QString &columnName) const
{
    // The returned pointer lives only as long as the catalogue holding this table.
    for (const PublishedColumn &c : columns) {
        if (c.name == columnName)
            return &c;
    }
    return nullptr;
}

const PublishedTable *PublishedCatalog::table(const QString &schema, const QString &name) const
{
    // Only public tables are loaded, so any other schema answers null.
    if (schema != QLatin1String("public"))
        return nullptr;
    const auto found = tables.constFind(name);
    return found == tables.constEnd() ? nullptr : &found.value();
}

CatalogPtr CatalogCache::get(DbConnection &db)
{
    {
        QMutexLocker lock(&m_mutex);
        // The lock is dropped before load so a slow query blocks no other caller; two threads may
        // both load, and the later swap wins.
        if (m_catalog)
            return m_catalog;
    }
    return load(db);
}

CatalogPtr CatalogCache::reload(DbConnection &db)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_catalog && !m_reloadAllowed.hasExpired())
            return m_catalog;
    }
    return load(db);
}

void CatalogCache::refresh(DbConnection &db)
{
    load(db);
}

CatalogPtr CatalogCache::current()
{
    QMutexLocker lock(&m_mutex);
    return m_catalog;
}

CatalogPtr CatalogCache::load(DbConnection &db)
{
    const DbResult result = db.exec(QStringLiteral(
        "select c.relname, a.attname, t.typname,"
        " format('%I.%I', tn.nspname, t.typname),"
        " coalesce(a.attnum = any(i.indkey), false)"
        " from pg_catalog.pg_publication_tables p"
        " join pg_catalog.pg_namespace n on n.nspname = p.schemaname"
        " join pg_catalog.pg_class c on c.relnamespace = n.oid and c.relname = p.tablename"
        " join pg_catalog.pg_attribute a on a.attrelid = c.oid and a.attnum > 0"
        "  and not a.attisdropped"
        " join pg_catalog.pg_type t on t.oid = a.atttypid"
        " join pg_catalog.pg_namespace tn on tn.oid = t.typnamespace"
        " left join pg_catalog.pg_index i on i.indrelid = c.oid and i.indisprimary"
        " where p.pubname = 'supabase_realtime' and p.schemaname = 'public'"
        " order by c.relname, a.attnum"));
    // The previous catalogue, possibly null, is returned, and the timer is left alone so the next
    // reload tries again.
    if (!result.ok()) {
        QMutexLocker lock(&m_mutex);
        return m_catalog;
    }
    auto catalog = std::make_shared<PublishedCatalog>();
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        const QString tableName = result.value(row, 0).value_or(QString());
        // operator[] creates the table on its first row; rows come ordered by table and column
        // number, so columns keep their table order.
        PublishedTable &table = catalog->tables[tableName];
        table.name = tableName;
        PublishedColumn column{result.value(row, 1).value_or(QString()),
                               result.value(row, 2).value_or(QString()),
                               result.value(row, 3).value_or(QString())};
        // The boolean comes back as text "t"; key columns follow column order, not index order.
        if (result.value(row, 4) == QStringLiteral("t"))
            table.keyColumns.append(column.name);
        table.columnsJson.append(QJsonObject{{QStringLiteral("name"), column.name},
                                             {QStringLiteral("type"), column.typeName}});
        table.columns.append(std::move(column));
    }
    // Read on the same connection before the swap, so tables and claims are replaced together.
    catalog->policyClaims = readPolicyClaims(db);
    QMutexLocker lock(&m_mutex);
    m_catalog = std::move(catalog);
    // Starts the one-second window in which reload returns this catalogue.
    m_reloadAllowed.setRemainingTime(1000);
    return m_catalog;
}

} // namespace brisq::server::realtime
