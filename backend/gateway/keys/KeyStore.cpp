/*
 * Provides the data folder's keys file. An existing file is only read and checked. A missing one
 * gets a fresh random secret and two API keys signed with it for the roles "anon" and
 * "service_role", written to a temporary file and published under the final name. The file is then
 * read back exactly as an existing one would be.
 */
#include "backend/gateway/keys/KeyStore.h"

#include "backend/gateway/keys/Jwt.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace brisq::server {

namespace {

// 315,360,000 seconds, ten years of 365 days, counted from the moment the keys are created.
constexpr qint64 kApiKeyLifetimeSeconds = 10LL * 365 * 24 * 3600;

QByteArray apiKey(const QByteArray &secret, const char *role, qint64 now)
{
    return jwt::sign({{QStringLiteral("iss"), QStringLiteral("supabase")},
                      {QStringLiteral("ref"), QStringLiteral("local")},
                      {QStringLiteral("role"), QString::fromLatin1(role)},
                      {QStringLiteral("iat"), double(now)},
                      {QStringLiteral("exp"), double(now + kApiKeyLifetimeSeconds)}},
                     secret);
}

Expected<Keys, QString> load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(path);
    // Unreadable JSON yields an empty object, so its keys come out empty and the file is reported
    // damaged below.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    Keys keys{object.value(QLatin1String("jwt_secret")).toString().toUtf8(),
              object.value(QLatin1String("anon_key")).toString(),
              object.value(QLatin1String("service_role_key")).toString()};
    // A created secret is the 64-character text of 48 random bytes, well above this minimum of 32.
    if (keys.jwtSecret.size() < 32 || keys.anonKey.isEmpty() || keys.serviceRoleKey.isEmpty())
        return QStringLiteral("%1 is damaged").arg(path);
    return keys;
}

} // namespace

Expected<Keys, QString> Keys::loadOrCreate(const QString &path)
{
    if (QFile::exists(path))
        return load(path);

    const QByteArray secret = jwt::randomToken(48);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject object{
        {QStringLiteral("jwt_secret"), QString::fromLatin1(secret)},
        {QStringLiteral("anon_key"), QString::fromLatin1(apiKey(secret, "anon", now))},
        {QStringLiteral("service_role_key"),
         QString::fromLatin1(apiKey(secret, "service_role", now))}};
    const QByteArray content = QJsonDocument(object).toJson();
    // Written owner-only from the first byte, then published with link(): it fails when
    // another process published first, and then we read theirs.
    const QByteArray finalPath = QFile::encodeName(path);
    // The process id keeps two processes starting together from writing the same temporary file.
    const QByteArray temporary = finalPath + ".tmp." + QByteArray::number(::getpid());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("cannot write %1").arg(path);
    const bool written =
        ::write(fd, content.constData(), size_t(content.size())) == content.size() &&
        ::fsync(fd) == 0;
    ::close(fd);
    const bool published = written && ::link(temporary.constData(), finalPath.constData()) == 0;
    // errno is saved before unlink() can overwrite it. The temporary name is removed in every
    // case, and the published link keeps the content.
    const int linkError = errno;
    ::unlink(temporary.constData());
    // EEXIST after a complete write means another process published first, so its file is loaded;
    // any other failure is an error.
    if (!published && !(written && linkError == EEXIST))
        return QStringLiteral("cannot write %1").arg(path);
    return load(path);
}

} // namespace brisq::server
