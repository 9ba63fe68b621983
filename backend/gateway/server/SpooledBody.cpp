/*
 * Holds one request body in a temporary file. create() makes a uniquely named, owner-only file in
 * an owner-only folder. append() writes bytes while keeping the size and MD5. finish() flushes and
 * closes. The destructor deletes the file unless moveTo() renamed it.
 */
#include "backend/gateway/server/SpooledBody.h"

#include <QDir>
#include <QUuid>

namespace brisq::server {

SpooledBody::SpooledBody(const QString &path)
    : m_path(path)
    , m_file(path)
{
}

std::shared_ptr<SpooledBody> SpooledBody::create(const QString &folder)
{
    // Owner-only permissions are set on the folder even when it already existed.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return nullptr;
    std::shared_ptr<SpooledBody> body(new SpooledBody(
        folder + QStringLiteral("/body-") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // NewOnly fails if the name exists, so no file is opened twice.
    if (!body->m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return nullptr;
    body->m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return body;
}

SpooledBody::~SpooledBody()
{
    m_file.close();
    if (!m_moved)
        QFile::remove(m_path);
}

bool SpooledBody::append(QByteArrayView bytes)
{
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        return false;
    m_md5.addData(bytes);
    m_size += bytes.size();
    return true;
}

bool SpooledBody::finish()
{
    const bool flushed = m_file.flush();
    m_file.close();
    // The flush result and the error state left after closing must both be clean.
    return flushed && m_file.error() == QFileDevice::NoError;
}

bool SpooledBody::moveTo(const QString &target)
{
    m_file.close();
    // m_moved is true only after a successful rename; otherwise the destructor still removes the
    // file.
    m_moved = QFile::rename(m_path, target);
    return m_moved;
}

} // namespace brisq::server
