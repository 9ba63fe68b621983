/*
 * Checks how raw storage request paths are parsed into a bucket and an object name, the length
 * limit on names, the bucket-only form, and how keys are encoded back into links. The table test
 * passes each raw path to parseObjectKey and compares whether it was accepted, then compares the
 * decoded bucket and name when it was.
 */
#include "backend/gateway/storage/ObjectKey.h"

#include <gtest/gtest.h>

namespace brisq::server::storage {
namespace {

// One table row: the raw path, whether it must parse, and the expected bucket and name. Refused
// rows leave the last two empty, since they are only read when a key comes back.
struct KeyCase {
    const char *encoded;
    bool accepted;
    const char *bucket = "";
    const char *name = "";
};

TEST(ObjectKey, RequestPathsAreDecodedAndConfinedToTheBucket)
{
    // Accepted rows show that escapes are decoded, including an escaped slash inside the name, and
    // that ".." counts only as a whole segment, so "..a.png" passes. Refused rows cover plain or
    // escaped dot segments, empty segments from doubled or trailing slashes, backslash, NUL and
    // newline escapes, %FF, a path with no name, and a bucket with a leading or escaped slash.
    const KeyCase cases[] = {
        {"gallery/u1/a.png", true, "gallery", "u1/a.png"},
        {"gallery/u1/a%20b.png", true, "gallery", "u1/a b.png"},
        {"gallery/u1%2Fa.png", true, "gallery", "u1/a.png"},
        {"gallery/u1/caf%C3%A9.png", true, "gallery", "u1/café.png"},
        {"gallery/u1/..a.png", true, "gallery", "u1/..a.png"},
        {"gallery/../keys.json", false},
        {"gallery/u1/%2e%2e/u2/a.png", false},
        {"gallery/u1/%2E%2E%2Fu2/a.png", false},
        {"gallery/./a.png", false},
        {"gallery/u1/..", false},
        {"gallery//etc/passwd", false},
        {"gallery/%2Fetc/passwd", false},
        {"gallery/u1/", false},
        {"gallery/u1//a.png", false},
        {"gallery/u1%5C..%5Ca.png", false},
        {"gallery/u1/a%00.png", false},
        {"gallery/u1/a%0A.png", false},
        {"gallery/u1/%FF.png", false},
        {"gallery", false},
        {"../a.png", false},
        {"gal%2Flery/a.png", false},
        {"/gallery/a.png", false},
    };
    for (const KeyCase &c : cases) {
        // Labels any failure with the raw path, since the loop alone would not show which row
        // failed.
        SCOPED_TRACE(c.encoded);
        const std::optional<ObjectKey> key = parseObjectKey(QByteArray(c.encoded));
        // Stops the test at the first row whose acceptance differs from the table.
        ASSERT_EQ(key.has_value(), c.accepted);
        if (key) {
            EXPECT_EQ(key->bucket, QString::fromUtf8(c.bucket));
            EXPECT_EQ(key->name, QString::fromUtf8(c.name));
        }
    }
}

TEST(ObjectKey, NamesLongerThanTheLimitAreRefused)
{
    // 1024 characters is the longest name accepted, and 1025 is refused.
    EXPECT_TRUE(isValidObjectName(QString(1024, QLatin1Char('a'))));
    EXPECT_FALSE(isValidObjectName(QString(1025, QLatin1Char('a'))));
}

TEST(ObjectKey, BucketOnlyFormTakesABareBucket)
{
    // The second argument selects the bucket-only form: a bare bucket parses, but a trailing slash
    // or a dot segment is refused.
    EXPECT_EQ(parseObjectKey("gallery", true)->bucket, QStringLiteral("gallery"));
    EXPECT_FALSE(parseObjectKey("gallery/", true));
    EXPECT_FALSE(parseObjectKey("..", true));
}

TEST(ObjectKey, LinksEncodeEachSegment)
{
    // Each segment is escaped on its own, so the slash between segments stays literal while the
    // space and '#' become escapes.
    EXPECT_EQ((ObjectKey{QStringLiteral("gallery"), QStringLiteral("u1/a b#1.png")}).encodedPath(),
              QStringLiteral("gallery/u1/a%20b%231.png"));
}

} // namespace
} // namespace brisq::server::storage
