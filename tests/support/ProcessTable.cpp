#include "tests/support/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace brisq::test {

namespace {

QList<qint64> allProcesses()
{
    QList<qint64> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (isNumber)
            pids.append(pid);
    }
    return pids;
}

} // namespace

bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) S ...": the state follows the last parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'R';
    return state != 'Z' && state != 'X';
}

QList<qint64> processesWorkingIn(const QString &dir)
{
    const QString wanted = QFileInfo(dir).canonicalFilePath();
    QList<qint64> found;
    if (wanted.isEmpty())
        return found;
    for (const qint64 pid : allProcesses()) {
        const QString cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid));
        if (cwd == wanted && processRuns(pid))
            found.append(pid);
    }
    return found;
}

QList<qint64> flockHolders(const QString &path)
{
    QList<qint64> holders;
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return holders;
    // "1: FLOCK  ADVISORY  READ 1234 fd:01:5678 0 EOF"; a waiter's line has "->" after the id.
    const QByteArray file = QStringLiteral("%1:%2:%3")
                                .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(info.st_ino)
                                .toLatin1();
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return holders;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(5) == file)
            holders.append(fields.at(4).toLongLong());
    }
    return holders;
}

} // namespace brisq::test
