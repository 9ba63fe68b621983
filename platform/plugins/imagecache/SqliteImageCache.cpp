#include "platform/plugins/imagecache/SqliteImageCache.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace brisq::platform {

namespace {

QSqlDatabase database(const QString &connection)
{
    return QSqlDatabase::database(connection, false);
}

bool exec(QSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    qWarning("Image cache: %s failed: %s", what, qPrintable(query.lastError().text()));
    return false;
}

} // namespace

SqliteImageCache::SqliteImageCache(const QString &databasePath, qint64 maxBytes, QObject *parent)
    : ImageDiskCache(parent)
    , m_connection(QStringLiteral("image-cache-") + QUuid::createUuid().toString(QUuid::Id128))
    , m_maxBytes(maxBytes)
{
    const QString path = databasePath.isEmpty() ? defaultDatabasePath() : databasePath;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        qWarning("Image cache: no SQLite driver; the cache is off");
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        qWarning("Image cache: cannot open %s: %s", qPrintable(path),
                 qPrintable(db.lastError().text()));
        return;
    }
    QSqlQuery create(db);
    create.prepare(QStringLiteral("CREATE TABLE IF NOT EXISTS images ("
                                  " url TEXT PRIMARY KEY, bytes BLOB NOT NULL,"
                                  " size INTEGER NOT NULL, stored_at INTEGER NOT NULL)"));
    m_available = exec(create, "creating the table");
}

SqliteImageCache::~SqliteImageCache()
{
    if (QSqlDatabase::contains(m_connection)) {
        database(m_connection).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString SqliteImageCache::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/images.sqlite");
}

std::optional<QByteArray> SqliteImageCache::get(const QString &url)
{
    if (!m_available)
        return std::nullopt;
    QSqlQuery query(database(m_connection));
    query.prepare(QStringLiteral("SELECT bytes FROM images WHERE url = ?"));
    query.addBindValue(url);
    if (!exec(query, "reading") || !query.next())
        return std::nullopt;
    return query.value(0).toByteArray();
}

bool SqliteImageCache::put(const QString &url, const QByteArray &bytes)
{
    if (!m_available || bytes.size() > m_maxBytes)
        return false;
    QSqlDatabase db = database(m_connection);
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO images (url, bytes, size, stored_at) VALUES (?, ?, ?, ?)"));
    query.addBindValue(url);
    query.addBindValue(bytes);
    query.addBindValue(qint64(bytes.size()));
    query.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!exec(query, "storing") || !evictToFit()) {
        db.rollback();
        return false;
    }
    return db.commit();
}

bool SqliteImageCache::evictToFit()
{
    qint64 total = totalBytes();
    if (total <= m_maxBytes)
        return true;
    QSqlDatabase db = database(m_connection);
    // Oldest first; entries stored in the same millisecond go in the order they were stored.
    QSqlQuery oldest(db);
    oldest.prepare(QStringLiteral("SELECT rowid, size FROM images ORDER BY stored_at, rowid"));
    if (!exec(oldest, "listing"))
        return false;
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM images WHERE rowid = ?"));
    while (total > m_maxBytes && oldest.next()) {
        remove.addBindValue(oldest.value(0));
        if (!exec(remove, "evicting"))
            return false;
        total -= oldest.value(1).toLongLong();
    }
    return true;
}

void SqliteImageCache::clear()
{
    if (!m_available)
        return;
    QSqlQuery query(database(m_connection));
    query.prepare(QStringLiteral("DELETE FROM images"));
    exec(query, "clearing");
}

qint64 SqliteImageCache::totalBytes() const
{
    if (!m_available)
        return 0;
    QSqlQuery query(database(m_connection));
    query.prepare(QStringLiteral("SELECT COALESCE(SUM(size), 0) FROM images"));
    if (!exec(query, "summing") || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

} // namespace brisq::platform
