#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <memory>

namespace brisq::server {

// A request body written to a file as it arrives instead of being held in memory (uploads).
// The file is owner-only, in a folder of the caller's choosing, and removed with this object
// unless it was taken (moved elsewhere) first. Written on the server's thread, then read on a
// worker: never both at once.
class SpooledBody {
public:
    // A new empty file in `folder` (created owner-only if missing); null when it cannot be.
    static std::shared_ptr<SpooledBody> create(const QString &folder);
    ~SpooledBody();
    SpooledBody(const SpooledBody &) = delete;
    SpooledBody &operator=(const SpooledBody &) = delete;

    bool append(QByteArrayView bytes);
    // Flushes and closes the file once the body is whole.
    bool finish();

    const QString &path() const { return m_path; }
    qint64 size() const { return m_size; }
    // The MD5 of the bytes, in hex.
    QByteArray md5Hex() const { return m_md5.result().toHex(); }
    // Moves the file to `target` (same file system): it is no longer removed with this object.
    bool moveTo(const QString &target);

private:
    explicit SpooledBody(const QString &path);

    QString m_path;
    QFile m_file;
    QCryptographicHash m_md5{QCryptographicHash::Md5};
    qint64 m_size = 0;
    bool m_moved = false;
};

using SpooledBodyPtr = std::shared_ptr<SpooledBody>;

} // namespace brisq::server
