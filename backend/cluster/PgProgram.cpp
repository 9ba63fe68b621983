#include "backend/cluster/PgProgram.h"

#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace brisq::server {

namespace {
const char *const kServerUserWhenRoot = "postgres";
}

bool PgProgram::runsAsOtherUser()
{
    return ::geteuid() == 0;
}

QString PgProgram::ownUser()
{
    const passwd *entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QString PgProgram::serverUser()
{
    return runsAsOtherUser() ? QString::fromLatin1(kServerUserWhenRoot) : ownUser();
}

Expected<void, QString> PgProgram::giveToServer(const QString &path)
{
    if (!runsAsOtherUser())
        return {};
    const passwd *entry = ::getpwnam(kServerUserWhenRoot);
    if (!entry)
        return QStringLiteral("the OS user \"postgres\" does not exist (install postgresql-15)");
    if (::chown(path.toLocal8Bit().constData(), entry->pw_uid, entry->pw_gid) != 0)
        return QStringLiteral("cannot give %1 to the postgres user").arg(path);
    return {};
}

QString PgProgram::binary(const QString &program)
{
    return QStringLiteral(BRISQ_PG_BINDIR "/") + program;
}

QStringList PgProgram::serverEnvironment()
{
    // glibc hands every allocation over 128 KiB back to the system when freed, and trims the
    // heap as soon as its free top passes twice that: a reply of a few dozen rows then faults
    // in its memory anew each time. Up to 32 MiB stays on the heap, and a process keeps up to
    // 64 MiB of freed memory for its next query (only what it once needed).
    return {QStringLiteral("MALLOC_MMAP_THRESHOLD_=33554432"),
            QStringLiteral("MALLOC_TRIM_THRESHOLD_=67108864")};
}

PgProgram::Outcome PgProgram::run(const QString &program, const QStringList &arguments,
                                  int timeoutMs, const QStringList &environment)
{
    const QString binary = PgProgram::binary(program);
    QProcess process;
    if (!environment.isEmpty()) {
        QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : environment)
            all.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(all);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The server user may not be able to enter our working folder.
    process.setWorkingDirectory(QStringLiteral("/"));
    if (runsAsOtherUser()) {
        QStringList all{QStringLiteral("-u"), QString::fromLatin1(kServerUserWhenRoot),
                        QStringLiteral("--"), binary};
        all += arguments;
        process.start(QStringLiteral("runuser"), all);
    } else {
        process.start(binary, arguments);
    }
    Outcome outcome;
    if (!process.waitForStarted(timeoutMs)) {
        outcome.output = QStringLiteral("cannot start %1: %2").arg(program, process.errorString());
        return outcome;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        outcome.output = QStringLiteral("%1 did not finish in time").arg(program);
        return outcome;
    }
    outcome.output = QString::fromLocal8Bit(process.readAll()).trimmed();
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
}

} // namespace brisq::server
