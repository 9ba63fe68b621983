#pragma once

#include "platform/plugins/ImageDiskCache.h"

namespace brisq::platform {

// The image cache in an SQLite database in the user's cache folder: one row per URL with the
// bytes and the time stored. When the total passes the maximum size, the entries stored
// longest ago are removed until it fits; an image larger than the whole cache is not kept.
// Without the SQLite driver or a writable folder the cache is unavailable and keeps nothing.
class SqliteImageCache : public ImageDiskCache {
    Q_OBJECT
public:
    static constexpr qint64 defaultMaxBytes = 200LL * 1024 * 1024;

    // databasePath: empty for the default file in the cache folder.
    explicit SqliteImageCache(const QString &databasePath = {}, qint64 maxBytes = defaultMaxBytes,
                              QObject *parent = nullptr);
    ~SqliteImageCache() override;

    static QString defaultDatabasePath();

    bool isAvailable() const override { return m_available; }
    std::optional<QByteArray> get(const QString &url) override;
    bool put(const QString &url, const QByteArray &bytes) override;
    void clear() override;
    qint64 totalBytes() const;

private:
    bool evictToFit();

    QString m_connection;
    qint64 m_maxBytes;
    bool m_available = false;
};

} // namespace brisq::platform
