#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/realtime/PolicyClaims.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

namespace brisq::server::realtime {

struct PublishedColumn {
    QString name;
    QString typeName; // pg_type.typname, as the hosted service names it ("text", "int4"...)
    QString castType; // the quoted, schema-qualified type, for casts in SQL
};

// A table of the `supabase_realtime` publication in schema public.
struct PublishedTable {
    QString name;
    QList<PublishedColumn> columns;
    QStringList keyColumns; // the primary key
    QJsonArray columnsJson; // [{name, type}] as sent with each change

    const PublishedColumn *column(const QString &columnName) const;
};

struct PublishedCatalog {
    QHash<QString, PublishedTable> tables;
    // The claims the access rules read, as of this reading.
    PolicyClaims policyClaims;
    const PublishedTable *table(const QString &schema, const QString &name) const;
};

using CatalogPtr = std::shared_ptr<const PublishedCatalog>;

// The published tables, read on the database workers and shared by them (thread-safe).
// Reloaded on demand when a join names a table or column it does not know (the schema may have
// changed), at most once a second, and by refresh().
class CatalogCache {
public:
    // The current catalogue, loaded when there is none; nullptr when the database fails.
    CatalogPtr get(DbConnection &db);
    // A fresh catalogue, unless one was loaded less than a second ago.
    CatalogPtr reload(DbConnection &db);
    // Reads the catalogue again (policies may have changed); keeps the last one on failure.
    void refresh(DbConnection &db);
    // The catalogue as last loaded, without asking the database; nullptr before the first.
    CatalogPtr current();

private:
    CatalogPtr load(DbConnection &db);
    QMutex m_mutex;
    CatalogPtr m_catalog;
    QDeadlineTimer m_reloadAllowed;
};

} // namespace brisq::server::realtime
