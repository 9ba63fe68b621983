#include "tests/support/TemplateDatabase.h"

namespace brisq::test {

using namespace brisq::server;

namespace {

QString quoted(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

QString dropDatabase(DbConnection &admin, const QString &name)
{
    const DbResult unmark = admin.exec(
        QStringLiteral("update pg_database set datistemplate = false where datname = $1"), {name});
    if (!unmark.ok())
        return unmark.error().message;
    const DbResult dropped =
        admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(name)));
    return dropped.ok() ? QString() : dropped.error().message;
}

QString ensureTemplate(const Cluster &cluster, DbConnection &admin, const QString &name,
                       const QList<MigrationFile> &files, bool *rebuilt)
{
    if (rebuilt)
        *rebuilt = false;
    const QString checksum = bundleChecksum(files);
    const DbResult current =
        admin.exec(QStringLiteral("select shobj_description(oid, 'pg_database') from pg_database"
                                  " where datname = $1"),
                   {name});
    if (!current.ok())
        return current.error().message;
    if (current.rowCount() == 1 && current.scalar() == checksum)
        return {};

    const QString building = name + QStringLiteral("_build");
    if (QString error = dropDatabase(admin, building); !error.isEmpty())
        return error;
    if (DbResult made = admin.exec(QStringLiteral("create database %1").arg(quoted(building)));
        !made.ok())
        return made.error().message;
    {
        DbConnection connection;
        if (DbError error = connection.open(cluster.connectParams(building)); error)
            return error.message;
        if (DbError error = applyMigrations(connection, files); error) {
            connection.close();
            dropDatabase(admin, building);
            return QStringLiteral("migrations failed: %1 %2 %3")
                .arg(error.sqlState, error.message, error.detail);
        }
    }
    if (QString error = dropDatabase(admin, name); !error.isEmpty())
        return error;
    // The checksum is hexadecimal, so it can be written into the statement as it is.
    const QStringList steps{
        QStringLiteral("alter database %1 rename to %2").arg(quoted(building), quoted(name)),
        QStringLiteral("alter database %1 is_template true").arg(quoted(name)),
        QStringLiteral("comment on database %1 is '%2'").arg(quoted(name), checksum)};
    for (const QString &step : steps) {
        if (DbResult done = admin.exec(step); !done.ok())
            return done.error().message;
    }
    if (rebuilt)
        *rebuilt = true;
    return {};
}

} // namespace brisq::test
