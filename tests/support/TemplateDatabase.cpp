/*
 * Builds, checks and drops the migrated template database that test databases are cloned from,
 * through an admin connection to the cluster. ensureTemplate compares a checksum of the migration
 * files with the one stored as the database's comment. Only when they differ does it build a fresh
 * copy under the name with _build appended, apply the migrations there, drop the old template and
 * rename the copy in its place. Failures come back as error text in an Expected.
 */
#include "tests/support/TemplateDatabase.h"

namespace brisq::test {

using namespace brisq::server;

namespace {

QString quoted(const QString &name)
{
    // Doubles any double quote so the name stays one SQL identifier, e.g. a"b becomes "a""b".
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

Expected<void, QString> dropDatabase(DbConnection &admin, const QString &name)
{
    // PostgreSQL will not drop a database marked as a template, so the flag is cleared first; when
    // no database has that name, the update changes no row.
    const DbResult unmark = admin.exec(
        QStringLiteral("update pg_database set datistemplate = false where datname = $1"), {name});
    if (!unmark.ok())
        return unmark.error().message;
    // "if exists" makes a missing database a success, and "with (force)" ends the sessions still
    // on it.
    const DbResult dropped =
        admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(name)));
    if (!dropped.ok())
        return dropped.error().message;
    return {};
}

Expected<bool, QString> ensureTemplate(const Cluster &cluster, DbConnection &admin,
                                       const QString &name, const QList<MigrationFile> &files)
{
    const QString checksum = bundleChecksum(files);
    const DbResult current =
        admin.exec(QStringLiteral("select shobj_description(oid, 'pg_database') from pg_database"
                                  " where datname = $1"),
                   {name});
    if (!current.ok())
        return current.error().message;
    // The template is kept only when exactly one row comes back and its comment equals the
    // checksum; false then means nothing was rebuilt.
    if (current.rowCount() == 1 && current.scalar() == checksum)
        return false;

    const QString building = name + QStringLiteral("_build");
    // Any earlier _build database is dropped first, so the create below does not hit an existing
    // name.
    if (Expected<void, QString> dropped = dropDatabase(admin, building); !dropped.ok())
        return dropped.error();
    if (DbResult made = admin.exec(QStringLiteral("create database %1").arg(quoted(building)));
        !made.ok())
        return made.error().message;
    {
        // The connection to the build lives only inside this block, ending before the build is
        // renamed.
        DbConnection connection;
        if (Expected<void, DbError> opened = connection.open(cluster.connectParams(building));
            !opened.ok())
            return opened.error().message;
        if (Expected<void, DbError> applied = applyMigrations(connection, files); !applied.ok()) {
            // Closed before the drop, since the session would otherwise sit on the database being
            // dropped.
            connection.close();
            static_cast<void>(dropDatabase(admin, building)); // the failure to report is above
            const DbError &error = applied.error();
            return QStringLiteral("migrations failed: %1 %2 %3")
                .arg(error.sqlState, error.message, error.detail);
        }
    }
    // Every failure before this point leaves the old template untouched.
    if (Expected<void, QString> dropped = dropDatabase(admin, name); !dropped.ok())
        return dropped.error();
    // The checksum is hexadecimal, so it can be written into the statement as it is.
    const QStringList steps{
        QStringLiteral("alter database %1 rename to %2").arg(quoted(building), quoted(name)),
        QStringLiteral("alter database %1 is_template true").arg(quoted(name)),
        QStringLiteral("comment on database %1 is '%2'").arg(quoted(name), checksum)};
    // The checksum comment is the last step, so a failure in the rename or the flag leaves no
    // matching checksum and the next call rebuilds.
    for (const QString &step : steps) {
        if (DbResult done = admin.exec(step); !done.ok())
            return done.error().message;
    }
    return true;
}

} // namespace brisq::test
