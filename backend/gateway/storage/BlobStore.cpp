/*
 * Keeps each object's bytes as version files in a folder derived from a hash of its key. write and
 * adopt create the folders owner-only and name each new file by a fresh UUID, so no version is
 * overwritten. read and remove first require that exact UUID shape, so only names like the ones
 * write and adopt produce are joined to a path. removeAll drops an object's folder with every
 * version in it.
 */
#include "backend/gateway/storage/BlobStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace brisq::server::storage {

namespace {

constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// mkpath also succeeds when the folder exists already, so every write can call it.
bool makeOwnerFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kOwnerFolder);
}

} // namespace

QString BlobStore::objectFolder(const ObjectKey &key) const
{
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key.fullName().toUtf8(), QCryptographicHash::Sha256).toHex());
    // The first two hex digits pick one of 256 subfolders: a hash starting "3f" lands in
    // <root>/3f/<hash>.
    return m_root + QLatin1Char('/') + hash.left(2) + QLatin1Char('/') + hash;
}

bool BlobStore::isVersionName(const QString &version)
{
    // 36 is the hyphenated form without braces, so the length test refuses the braced forms QUuid
    // would also parse.
    return version.size() == 36 && !QUuid(version).isNull();
}

QString BlobStore::write(const ObjectKey &key, const QByteArray &bytes) const
{
    const QString folder = objectFolder(key);
    if (!makeOwnerFolder(m_root) || !makeOwnerFolder(folder))
        return {};
    const QString version = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // QSaveFile writes to a temporary file and renames it on commit: the version file exists
    // only once it is whole.
    QSaveFile file(folder + QLatin1Char('/') + version);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A short write or failed commit returns without committing, and QSaveFile discards its
    // temporary file when destroyed.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return version;
}

QString BlobStore::adopt(const ObjectKey &key, SpooledBody &body) const
{
    const QString folder = objectFolder(key);
    if (!makeOwnerFolder(m_root) || !makeOwnerFolder(folder))
        return {};
    const QString version = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The body is whole already: the rename makes the version appear whole at once.
    return body.moveTo(folder + QLatin1Char('/') + version) ? version : QString();
}

std::optional<QByteArray> BlobStore::read(const ObjectKey &key, const QString &version) const
{
    if (!isVersionName(version))
        return std::nullopt;
    QFile file(objectFolder(key) + QLatin1Char('/') + version);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll alone cannot tell a failed read from an empty version; an empty file still yields
    // empty bytes, not nullopt.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void BlobStore::remove(const ObjectKey &key, const QString &version) const
{
    if (!isVersionName(version))
        return;
    const QString folder = objectFolder(key);
    QFile::remove(folder + QLatin1Char('/') + version);
    // Succeeds only when empty, so a version written meanwhile stays.
    QDir().rmdir(folder);
}

void BlobStore::removeAll(const ObjectKey &key) const
{
    QDir(objectFolder(key)).removeRecursively();
}

} // namespace brisq::server::storage
