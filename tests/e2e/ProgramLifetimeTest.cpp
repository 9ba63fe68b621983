// The program as a desktop session runs it: a process of its own on a data folder of its own.
// Ended by a quit signal, killed, or run twice, it never leaves its local backend or that
// backend's database server running without a user.
#include "platform/local_backend/BackendProcess.h"
#include "platform/local_backend/HealthProbe.h"
#include "platform/local_backend/StateFile.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>

using namespace brisq;
using namespace std::chrono_literals;
using test::waitUntil;

namespace {

// Generous bounds: the machine may be busy. The backend's grace period once unused is 5 s.
constexpr int kUsesBackendMs = 180000;
constexpr int kGoneMs = 60000;
constexpr int kPastTheGraceMs = 12000;

class ProgramLifetime : public ::testing::Test {
protected:
    // One user folder for the suite, so the backend's cluster is made once, by hand, as a
    // developer would: every program start then joins or starts the backend quickly.
    static void SetUpTestSuite()
    {
        s_home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/brisq-lifetime-XXXXXX"));
        ASSERT_TRUE(s_home->isValid());
        // As root the database server runs as its own user, which must reach the data folder.
        ASSERT_TRUE(QDir().mkpath(dataDir()));
        for (QDir dir(dataDir()); dir.absolutePath().startsWith(s_home->path()); dir.cdUp())
            QFile::setPermissions(dir.absolutePath(), QFile::permissions(dir.absolutePath()) |
                                                          QFile::ExeGroup | QFile::ExeOther);
        QProcess backend;
        backend.start(QStringLiteral(BRISQ_BACKEND_PROGRAM_PATH),
                      {QStringLiteral("--data"), dataDir()});
        ASSERT_TRUE(waitUntil(
            [&] { return backend.canReadLine() || backend.state() == QProcess::NotRunning; },
            kUsesBackendMs));
        ASSERT_TRUE(backend.canReadLine()) << backend.readAllStandardError().toStdString();
        backend.terminate();
        ASSERT_TRUE(backend.waitForFinished(kGoneMs));
    }
    static void TearDownTestSuite()
    {
        delete s_home;
        s_home = nullptr;
    }

    void TearDown() override
    {
        for (const std::unique_ptr<QProcess> &program : m_programs) {
            program->kill();
            program->waitForFinished(10000);
        }
        for (const qint64 pid : platform::runningBackendsOf(dataDir()))
            platform::terminateProcessBlocking(pid, 10s);
        waitUntil([] { return nothingLeft(); }, kGoneMs);
    }

    static QString dataDir()
    {
        return QDir(s_home->path()).canonicalPath() +
               QStringLiteral("/data/Brisqueval/Brisqueval Pro/backend");
    }
    static QString leases() { return dataDir() + QStringLiteral("/leases.lock"); }
    // No backend of the data folder and no process of its database server.
    static bool nothingLeft()
    {
        return platform::runningBackendsOf(dataDir()).isEmpty() &&
               test::processesWorkingIn(dataDir() + QStringLiteral("/pg")).isEmpty();
    }

    QProcess &startProgram()
    {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"config", "data", "cache"})
            environment.insert(
                QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(folder).toUpper()),
                s_home->filePath(QLatin1String(folder)));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), s_home->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRISQ_BACKEND_PROGRAM"),
                           QStringLiteral(BRISQ_BACKEND_PROGRAM_PATH));
        environment.remove(QStringLiteral("BRISQ_SUPABASE_URL"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        program->setProcessEnvironment(environment);
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(QStringLiteral(BRISQ_PROGRAM_PATH), QStringList());
        m_programs.push_back(std::move(program));
        return *m_programs.back();
    }
    // The program holds its lease on the backend: it has joined or started it.
    static bool usesBackend(const QProcess &program)
    {
        return waitUntil(
                   [&] {
                       return test::flockHolders(leases()).contains(program.processId()) ||
                              program.state() == QProcess::NotRunning;
                   },
                   kUsesBackendMs) &&
               program.state() != QProcess::NotRunning;
    }
    static std::optional<platform::BackendState> backend()
    {
        return platform::readBackendState(dataDir() + QStringLiteral("/launcher.json"));
    }

    static QTemporaryDir *s_home;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

QTemporaryDir *ProgramLifetime::s_home = nullptr;

struct SignalCase {
    const char *name;
    int signal;
};

class QuitSignal : public ProgramLifetime, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(QuitSignal, EndsTheProgramInOrderWithItsBackendAndDatabase)
{
    QProcess &program = startProgram();
    ASSERT_TRUE(usesBackend(program));
    ASSERT_TRUE(backend().has_value());

    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam().signal), 0);
    ASSERT_TRUE(program.waitForFinished(kGoneMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(waitUntil([] { return nothingLeft(); }, kGoneMs));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"HangUp", SIGHUP}),
                         test::byName);

TEST_F(ProgramLifetime, AKilledProgramLeavesNothingRunningAfterTheGracePeriod)
{
    QProcess &program = startProgram();
    ASSERT_TRUE(usesBackend(program));

    ASSERT_EQ(::kill(pid_t(program.processId()), SIGKILL), 0);
    ASSERT_TRUE(program.waitForFinished(kGoneMs));
    EXPECT_TRUE(waitUntil([] { return nothingLeft(); }, kGoneMs));
}

TEST_F(ProgramLifetime, ASecondInstanceKeepsTheBackendWhenTheFirstIsKilled)
{
    QProcess &first = startProgram();
    ASSERT_TRUE(usesBackend(first));
    QProcess &second = startProgram();
    ASSERT_TRUE(usesBackend(second));
    const std::optional<platform::BackendState> shared = backend();
    ASSERT_TRUE(shared.has_value());
    ASSERT_EQ(platform::runningBackendsOf(dataDir()), QList<qint64>{shared->pid});

    ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
    ASSERT_TRUE(first.waitForFinished(kGoneMs));
    // Well past the grace period, the backend still serves the instance left.
    EXPECT_FALSE(waitUntil([&] { return !test::processRuns(shared->pid); }, kPastTheGraceMs));
    EXPECT_TRUE(test::await(platform::backendAnswers(shared->project, 10s)));
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_TRUE(test::flockHolders(leases()).contains(second.processId()));

    ASSERT_EQ(::kill(pid_t(second.processId()), SIGTERM), 0);
    ASSERT_TRUE(second.waitForFinished(kGoneMs));
    EXPECT_TRUE(waitUntil([] { return nothingLeft(); }, kGoneMs));
}

} // namespace
