#include "tests/platform/local_backend/LauncherFixture.h"

#include "platform/local_backend/BackendProcess.h"

#include <QFile>

namespace brisq::test {

const QByteArray LauncherFixture::kRunUntilStopped =
    "trap 'kill $child 2>/dev/null; wait $child; exit 0' TERM\n"
    "sleep 120 & child=$!\n"
    "wait $child\n";

void LauncherFixture::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ExeGroup |
                                                           QFile::ExeOther));
}

void LauncherFixture::TearDown()
{
    // Whatever a failed test left running on the folder goes with it.
    for (const qint64 pid : platform::runningBackendsOf(dataDir()))
        platform::terminateProcessBlocking(pid, std::chrono::seconds(10));
}

platform::LocalBackendOptions LauncherFixture::options(const QString &program) const
{
    platform::LocalBackendOptions result;
    result.program = program;
    result.dataDir = dataDir();
    result.stopGrace = std::chrono::seconds(15);
    return result;
}

QString LauncherFixture::script(const QString &name, const QByteArray &body) const
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString LauncherFixture::readyStandIn(const QString &url) const
{
    return script(QStringLiteral("ready-backend"), "echo '{\"url\":\"" + url.toUtf8() +
                                                       "\",\"anon_key\":\"stand-in-key\"}'\n" +
                                                       kRunUntilStopped);
}

} // namespace brisq::test
