/*
 * Checks SqliteImageCache, which stores bytes by URL in an SQLite file under a total byte limit,
 * evicting the oldest stored entries to make room and keeping its contents across reopening. A
 * path it cannot use as a database leaves it unavailable, and every operation then fails quietly.
 */
#include "platform/plugins/imagecache/SqliteImageCache.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using brisq::platform::SqliteImageCache;

namespace {
const QString a = QStringLiteral("https://cdn.example/a.jpg");
const QString b = QStringLiteral("https://cdn.example/b.jpg");
const QString c = QStringLiteral("https://cdn.example/c.jpg");
} // namespace

TEST(SqliteImageCache, EvictsTheOldestEntriesToStayUnderItsSize)
{
    QTemporaryDir dir;
    // The cache subfolder does not exist yet, so the cache is expected to create it.
    const QString path = dir.filePath(QStringLiteral("cache/images.sqlite"));
    {
        SqliteImageCache cache(path, 100);
        ASSERT_TRUE(cache.isAvailable());
        EXPECT_TRUE(cache.put(a, QByteArray(40, 'a')));
        EXPECT_TRUE(cache.put(b, QByteArray(40, 'b')));
        EXPECT_TRUE(cache.put(c, QByteArray(40, 'c'))); // 120 > 100: a goes
        EXPECT_FALSE(cache.get(a));
        EXPECT_EQ(cache.get(b), QByteArray(40, 'b'));
        EXPECT_EQ(cache.totalBytes(), 80);

        // Storing b again makes it the newest: c is now the oldest.
        EXPECT_TRUE(cache.put(b, QByteArray(50, 'B')));
        // Now c 40 + b 50 + a 30 = 120, which is over 100, so the oldest entry, c, is evicted and
        // 80 bytes remain.
        EXPECT_TRUE(cache.put(a, QByteArray(30, 'a')));
        EXPECT_FALSE(cache.get(c));
        EXPECT_EQ(cache.get(b), QByteArray(50, 'B'));

        // Larger than the whole cache: refused, nothing else lost.
        EXPECT_FALSE(cache.put(c, QByteArray(101, 'c')));
        // Still b 50 + a 30.
        EXPECT_EQ(cache.totalBytes(), 80);
    }
    // A new instance on the same file must see what the first one stored.
    SqliteImageCache reopened(path, 100);
    EXPECT_EQ(reopened.get(a), QByteArray(30, 'a'));
    reopened.clear();
    EXPECT_FALSE(reopened.get(a));
    EXPECT_EQ(reopened.totalBytes(), 0);
}

TEST(SqliteImageCache, WithoutAUsableFileItKeepsNothingQuietly)
{
    QTemporaryDir dir;
    SqliteImageCache cache(dir.path()); // a folder, not a database file
    EXPECT_FALSE(cache.isAvailable());
    EXPECT_FALSE(cache.put(a, QByteArrayLiteral("x")));
    EXPECT_FALSE(cache.get(a));
    // clear on an unavailable cache must simply not fail.
    cache.clear();
}
