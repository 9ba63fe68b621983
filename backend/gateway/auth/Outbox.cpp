/*
 * Writes each outgoing mail as one .eml file in a folder kept owner-only. A file name holds the
 * UTC time to the millisecond, the kind and eight random hex digits, so names sort by time and
 * rarely collide.
 */
#include "backend/gateway/auth/Outbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace brisq::server {

bool Outbox::write(const QString &kind, const QString &to, const QString &subject,
                   const QString &body) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    // Applied on every call, so an existing folder with wider rights is narrowed too. The result
    // is not checked.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString name =
        QStringLiteral("%1-%2-%3.eml")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz")),
                 kind)
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // QSaveFile writes to a temporary file and renames it only on commit, so the folder never
    // shows half a message.
    QSaveFile file(m_folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restricted to the owner before any byte of the message is written.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray content = "To: " + to.toUtf8() + "\r\nSubject: " + subject.toUtf8() +
                               "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" +
                               body.toUtf8() + "\r\n";
    // A short write returns false before commit, and an uncommitted QSaveFile discards its
    // temporary file.
    return file.write(content) == content.size() && file.commit();
}

} // namespace brisq::server
