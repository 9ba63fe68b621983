#pragma once

#include "backend/gateway/server/SpooledBody.h"
#include "backend/gateway/storage/ObjectKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brisq::server::storage {

// The objects' bytes on disk, under one root folder (owner-only). Each write is a new
// version file, complete before anyone can name it:
//
//   <root>/<h[0..1]>/<h>/<version>     h = SHA-256 of "bucket/name" in hex, version a UUID
//
// so no request path ever becomes a file-system path, a failed write leaves nothing, and the
// database row (which names the version) always points at whole bytes. Safe to use from
// several threads: files are only created under fresh names and removed.
class BlobStore {
public:
    explicit BlobStore(QString root)
        : m_root(std::move(root))
    {
    }
    const QString &root() const { return m_root; }

    // Writes the bytes as a new version and returns its name; empty on failure (nothing left).
    QString write(const ObjectKey &key, const QByteArray &bytes) const;
    // Moves a whole body written under root() (the uploads' folder) in as a new version; the
    // same, without copying.
    QString adopt(const ObjectKey &key, SpooledBody &body) const;
    // Where upload bodies are written as they arrive: on the same file system as the
    // versions, so that adopting one is a rename.
    QString incomingFolder() const { return m_root + QStringLiteral("/incoming"); }
    // The bytes of one version; empty when missing or unreadable.
    std::optional<QByteArray> read(const ObjectKey &key, const QString &version) const;
    // Removes one version (and the object's folder when it was the last).
    void remove(const ObjectKey &key, const QString &version) const;
    // Removes every version of an object.
    void removeAll(const ObjectKey &key) const;

    // A version name as write() makes them (a UUID without braces).
    static bool isVersionName(const QString &version);

private:
    QString objectFolder(const ObjectKey &key) const;

    QString m_root;
};

} // namespace brisq::server::storage
