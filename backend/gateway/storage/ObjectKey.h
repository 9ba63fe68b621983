#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace brisq::server::storage {

// One object: its bucket and its name inside the bucket ("<uid>/profile/a.png").
struct ObjectKey {
    QString bucket;
    QString name;

    // "bucket/name", as signed links and upload replies name an object.
    QString fullName() const { return bucket + QLatin1Char('/') + name; }
    // The same with every segment percent-encoded, for links.
    QString encodedPath() const;
};

// A bucket id: letters, digits, "_", "-" and ".", at most 100 characters, not "." or "..".
bool isValidBucketId(const QString &bucket);

// An object name: "/"-separated segments, none empty, "." or ".."; no backslash, NUL or other
// control character; at most 1024 bytes of UTF-8. Names are taken as they are: nothing is
// rewritten, so two spellings never reach the same object.
bool isValidObjectName(const QString &name);

// The percent-encoded remainder of a request path ("gallery/u1/a%20b.png") split into bucket
// (first segment) and name (the rest), each decoded and checked. `bucketOnly` accepts a bare
// bucket ("gallery") and leaves the name empty. Empty when the key is refused.
std::optional<ObjectKey> parseObjectKey(const QByteArray &encodedRest, bool bucketOnly = false);

} // namespace brisq::server::storage
