/*
 * Turns the percent-encoded path after a route into a checked bucket and name, and builds link
 * paths back from them. Decoding refuses bytes that are not UTF-8. The bucket and name checks
 * refuse input rather than rewrite it, and encodedPath encodes each name segment apart so its
 * slashes stay separators.
 */
#include "backend/gateway/storage/ObjectKey.h"

#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

namespace brisq::server::storage {

namespace {

constexpr qsizetype kMaxNameBytes = 1024;
constexpr qsizetype kMaxBucketLength = 100;

// Percent-decodes and reads the bytes as UTF-8; empty when they are not valid UTF-8.
std::optional<QString> decoded(const QByteArray &encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    // Stateless: each call starts fresh, so no partial sequence carries over; a byte that is not
    // valid UTF-8, such as a lone "%FF", sets the error flag.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isDotSegment(QStringView segment)
{
    return segment == u"." || segment == u"..";
}

} // namespace

QString ObjectKey::encodedPath() const
{
    QStringList parts{QString::fromLatin1(QUrl::toPercentEncoding(bucket))};
    // Example: bucket "gallery" and name "u1/a b.png" give "gallery/u1/a%20b.png".
    for (const QString &segment : name.split(QLatin1Char('/')))
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return parts.join(QLatin1Char('/'));
}

bool isValidBucketId(const QString &bucket)
{
    if (bucket.isEmpty() || bucket.size() > kMaxBucketLength || isDotSegment(bucket))
        return false;
    for (const QChar c : bucket) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                             (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.';
        if (!allowed)
            return false;
    }
    return true;
}

bool isValidObjectName(const QString &name)
{
    if (name.isEmpty() || name.toUtf8().size() > kMaxNameBytes)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\')
            return false;
    }
    // A leading, trailing or doubled "/" makes an empty segment, so "/a", "a/" and "a//b" are
    // refused.
    for (QStringView segment : QStringView(name).split(u'/')) {
        if (segment.isEmpty() || isDotSegment(segment))
            return false;
    }
    return true;
}

std::optional<ObjectKey> parseObjectKey(const QByteArray &encodedRest, bool bucketOnly)
{
    // The split is at the first literal slash, before decoding, so an encoded "%2F" stays in the
    // bucket, where the bucket check refuses it.
    const qsizetype slash = encodedRest.indexOf('/');
    const QByteArray encodedBucket = slash < 0 ? encodedRest : encodedRest.left(slash);
    const QByteArray encodedName = slash < 0 ? QByteArray() : encodedRest.mid(slash + 1);
    const std::optional<QString> bucket = decoded(encodedBucket);
    const std::optional<QString> name = decoded(encodedName);
    if (!bucket || !name || !isValidBucketId(*bucket))
        return std::nullopt;
    // With bucketOnly any slash is refused, even a trailing one as in "gallery/".
    if (bucketOnly ? slash >= 0 : !isValidObjectName(*name))
        return std::nullopt;
    return ObjectKey{*bucket, *name};
}

} // namespace brisq::server::storage
