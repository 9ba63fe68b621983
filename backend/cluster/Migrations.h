#pragma once

#include "backend/db/DbConnection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace brisq::server {

// One SQL file to apply once. `name` is its path under backend/ ("local/0001_roles.sql",
// "migrations/0003_booking.sql"); it is the key under which it is recorded.
struct MigrationFile {
    QString name;
    QByteArray sql;
    // SHA-256 of the content, hexadecimal.
    QString checksum() const;
};

// The SQL compiled into the program, in application order: backend/local/*.sql first (only
// when `includeLocal`: a hosted project provides these itself), then backend/migrations/*.sql,
// each group sorted by file name.
QList<MigrationFile> bundledMigrations(bool includeLocal = true);

// One checksum over the names and contents of `files` (tells whether a migrated template is
// current).
QString bundleChecksum(const QList<MigrationFile> &files);

// Applies the files not yet recorded in brisq_meta.schema_migrations, in order, each in its
// own transaction together with its record. A recorded file whose content changed is an error
// (nothing is applied then). `applied` receives the names applied now, also those applied
// before a failure (they stay applied).
Expected<void, DbError> applyMigrations(DbConnection &connection, const QList<MigrationFile> &files,
                                        QStringList *applied = nullptr);

} // namespace brisq::server
