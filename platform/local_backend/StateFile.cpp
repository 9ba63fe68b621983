/*
 * Persists the shared backend record as a compact JSON file holding url, anon_key and pid.
 * writeBackendState writes a sibling ".tmp" file, syncs it and renames it over the target, so
 * readers see either the old file or the complete new one. readBackendState refuses oversized or
 * invalid records by the ready line's rules plus a positive pid.
 */
#include "platform/local_backend/StateFile.h"

#include "platform/local_backend/LocalBackendError.h"
#include "platform/local_backend/ReadyLine.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisq::platform {

namespace {

// 64 KiB cap; a larger file is refused before it is read.
constexpr qint64 kMaxStateBytes = 64 * 1024;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    // Loops over partial writes, retrying when a signal interrupts; a zero-byte write counts as
    // failure so the loop cannot spin.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

std::optional<BackendState> readBackendState(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxStateBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QUrl url(object.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    const QString key = object.value(QLatin1String("anon_key")).toString();
    const qint64 pid = object.value(QLatin1String("pid")).toInteger();
    // A missing key reads as an empty string or 0 and so fails these checks.
    if (!isLoopbackHttpUrl(url) || !isPlausibleAnonKey(key) || pid <= 0)
        return std::nullopt;
    return BackendState{{url, key}, pid};
}

void writeBackendState(const QString &path, const BackendState &state)
{
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("url"), state.project.url.toString()},
                                  {QStringLiteral("anon_key"), state.project.anonKey},
                                  {QStringLiteral("pid"), state.pid}})
            .toJson(QJsonDocument::Compact);
    const QByteArray target = QFile::encodeName(path);
    // For example "state.json" is staged as "state.json.tmp" in the same folder; any leftover is
    // unlinked first because O_EXCL refuses an existing file and O_NOFOLLOW a symbolic link.
    const QByteArray temporary = target + ".tmp";
    ::unlink(temporary.constData());
    // Created owner-only from the start, so no other user ever reads it, even half-written.
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw LocalBackendError(
            QStringLiteral("Cannot write %1: %2").arg(QFile::decodeName(temporary), systemError()));
    // The mode given to open is reduced by the umask, so fchmod sets 0600 exactly; fsync makes the
    // bytes durable before the rename exposes them.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Captured at once because close() may overwrite errno.
    const QString writeError = systemError();
    if (::close(fd) != 0 || !written ||
        std::rename(temporary.constData(), target.constData()) != 0) {
        // When the write succeeded, errno now comes from close() or rename(); the temporary is
        // removed on any failure.
        const QString error = written ? systemError() : writeError;
        ::unlink(temporary.constData());
        throw LocalBackendError(QStringLiteral("Cannot write %1: %2").arg(path, error));
    }
}

void removeBackendState(const QString &path)
{
    QFile::remove(path);
}

} // namespace brisq::platform
