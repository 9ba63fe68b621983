/*
 * Loads the SQL files compiled into the Qt resources and applies to a database those not yet
 * recorded there. filesUnder() reads one resource group sorted by name, and bundleChecksum()
 * hashes the names and per-file checksums. applyMigrations() creates the record table, refuses any
 * recorded file whose checksum differs, then runs each pending file in its own transaction under a
 * table lock. It re-checks the record under that lock, so concurrent migrators apply each file
 * once.
 */
#include "backend/cluster/Migrations.h"

#include "backend/db/DbTransaction.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QHash>

#include <algorithm>

namespace brisq::server {

namespace {

QList<MigrationFile> filesUnder(const QString &group)
{
    QList<MigrationFile> files;
    const QString base = QStringLiteral(":/backend/") + group;
    QDirIterator it(base, {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files.append({group + QLatin1Char('/') + it.fileName(), file.readAll()});
    }
    // The whole name is compared as a string, so "0002_a.sql" sorts before "0010_b.sql", but
    // "10_b.sql" would sort before "2_a.sql"; the iterator's own order is not relied on.
    std::sort(files.begin(), files.end(),
              [](const MigrationFile &a, const MigrationFile &b) { return a.name < b.name; });
    return files;
}

DbError failure(const QString &message)
{
    // Reports the mismatch under PostgreSQL's raise_exception SQLSTATE, P0001, with the last two
    // fields empty.
    return DbError{QStringLiteral("P0001"), message, {}, {}};
}

} // namespace

QString MigrationFile::checksum() const
{
    return QString::fromLatin1(QCryptographicHash::hash(sql, QCryptographicHash::Sha256).toHex());
}

QList<MigrationFile> bundledMigrations(bool includeLocal)
{
    QList<MigrationFile> files;
    if (includeLocal)
        files += filesUnder(QStringLiteral("local"));
    files += filesUnder(QStringLiteral("migrations"));
    return files;
}

QString bundleChecksum(const QList<MigrationFile> &files)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const MigrationFile &file : files) {
        hash.addData(file.name.toUtf8());
        // A newline follows each name and each checksum to separate them. Reordering the files
        // changes the result.
        hash.addData(QByteArrayView("\n", 1));
        hash.addData(file.checksum().toLatin1());
        hash.addData(QByteArrayView("\n", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

Expected<void, DbError> applyMigrations(DbConnection &connection, const QList<MigrationFile> &files,
                                        QStringList *applied)
{
    const DbResult ready = connection.execScript(
        QStringLiteral("create schema if not exists brisq_meta;"
                       "create table if not exists brisq_meta.schema_migrations ("
                       " name text primary key, checksum text not null,"
                       " applied_at timestamptz not null default now())"));
    if (!ready.ok())
        return ready.error();

    const DbResult recorded =
        connection.exec(QStringLiteral("select name, checksum from brisq_meta.schema_migrations"));
    if (!recorded.ok())
        return recorded.error();
    QHash<QString, QString> done;
    for (const DbRow &row : recorded.rows())
        done.insert(row.at(0).value_or(QString()), row.at(1).value_or(QString()));
    // Every file is checked before any runs, so a changed recorded file fails with nothing
    // applied. Recorded names absent from `files` are ignored.
    for (const MigrationFile &file : files) {
        const auto it = done.constFind(file.name);
        if (it != done.cend() && it.value() != file.checksum())
            return failure(QStringLiteral("migration %1 was changed after it was applied; "
                                          "add a new migration instead")
                               .arg(file.name));
    }

    // Only the last pending file's commit waits for the disk, and makes the earlier commits
    // durable with it (the log is written in order). A power cut before then takes back whole
    // files with their records, which the next start applies again.
    const auto lastPending =
        std::find_if(files.crbegin(), files.crend(),
                     [&done](const MigrationFile &file) { return !done.contains(file.name); });
    for (const MigrationFile &file : files) {
        if (done.contains(file.name))
            continue;
        DbTransaction transaction(connection);
        if (!transaction.begun().ok())
            return transaction.begun().error();
        // lastPending is valid here: this line is reached only for a file not in done, and find_if
        // found the last such file.
        if (&file != &*lastPending) {
            const DbResult quick =
                connection.exec(QStringLiteral("set local synchronous_commit to off"));
            if (!quick.ok())
                return quick.error();
        }
        // Another migrator on the same database waits here, then sees the record.
        const DbResult locked = connection.exec(
            QStringLiteral("lock table brisq_meta.schema_migrations in exclusive mode;"));
        if (!locked.ok())
            return locked.error();
        // This re-read happens under the lock because another migrator may have committed this
        // file since the first read. In that case the loop moves on without running or committing
        // it.
        const DbResult again = connection.exec(
            QStringLiteral("select checksum from brisq_meta.schema_migrations where name = $1"),
            {file.name});
        if (!again.ok())
            return again.error();
        if (again.rowCount() > 0)
            continue;
        DbResult run = connection.execScript(QString::fromUtf8(file.sql));
        if (!run.ok()) {
            DbError error = run.error();
            error.message = QStringLiteral("%1: %2").arg(file.name, error.message);
            return error;
        }
        // The record is written in the same transaction as the script, so a failure in either
        // leaves neither applied.
        const DbResult record = connection.exec(
            QStringLiteral(
                "insert into brisq_meta.schema_migrations (name, checksum) values ($1, $2)"),
            {file.name, file.checksum()});
        if (!record.ok())
            return record.error();
        if (Expected<void, DbError> committed = transaction.commit(); !committed.ok()) {
            DbError error = std::move(committed).error();
            error.message = QStringLiteral("%1: %2").arg(file.name, error.message);
            return error;
        }
        // A name is appended only after its commit succeeds, so earlier names stay listed when a
        // later file fails.
        if (applied)
            applied->append(file.name);
    }
    return {};
}

} // namespace brisq::server
