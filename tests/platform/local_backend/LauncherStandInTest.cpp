// The launcher's failures and its handling of stale records, with small shell scripts standing
// in for the backend program (a real backend is in LauncherLifecycleTest).
#include "platform/local_backend/BackendProcess.h"
#include "platform/local_backend/LocalBackendError.h"
#include "platform/local_backend/LocalBackendLauncher.h"
#include "platform/local_backend/StateFile.h"
#include "tests/platform/local_backend/LauncherFixture.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"

#include <QDir>
#include <QFileInfo>

using brisq::platform::LocalBackendError;
using brisq::platform::LocalBackendLauncher;
using brisq::platform::processAlive;
using brisq::platform::readBackendState;
using brisq::platform::runningBackendsOf;
using brisq::test::await;
using namespace std::chrono_literals;

namespace {

// Not answering: the discard port, where nothing listens.
const QString kSilentUrl = QStringLiteral("http://127.0.0.1:9");

struct FailureCase {
    const char *name;
    const char *body; // nullptr: no program at all
    bool runsOn;      // then runs until stopped
    const char *expected;
};

class LauncherFailure : public brisq::test::LauncherFixture,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LauncherFailure, ReportsTheReasonAndLeavesNothingRunning)
{
    const FailureCase &c = GetParam();
    const QString program =
        c.body ? script(QStringLiteral("stand-in"),
                        QByteArray(c.body) + (c.runsOn ? kRunUntilStopped : QByteArray()))
               : dataDir() + QStringLiteral("-missing-program");
    LocalBackendLauncher launcher(options(program));
    try {
        await(launcher.start(1500ms));
        FAIL() << "started";
    } catch (const LocalBackendError &error) {
        EXPECT_TRUE(error.message().contains(QLatin1String(c.expected)))
            << error.message().toStdString();
    }
    EXPECT_FALSE(launcher.isRunning());
    EXPECT_TRUE(runningBackendsOf(dataDir()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(statePath()));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LauncherFailure,
    ::testing::Values(
        FailureCase{"Missing", nullptr, false, "does not exist or cannot be run"},
        FailureCase{"NeverReports", "", true, "did not report its address in time"},
        FailureCase{"ExitsWithAnError", "echo 'cannot create the cluster: disk full' >&2\nexit 1\n",
                    false, "stopped before it was ready: cannot create the cluster: disk full"},
        FailureCase{"ReportsAnAddressElsewhere",
                    "echo '{\"url\":\"http://10.1.2.3:80\",\"anon_key\":\"k\"}'\n", true,
                    "is not a plain http address on this machine"}),
    brisq::test::byName);

using LauncherStaleRecord = brisq::test::LauncherFixture;

TEST_F(LauncherStaleRecord, RecordOfADeadBackendIsReplaced)
{
    // Above the kernel's largest process id: no process has it.
    const qint64 deadPid = 4 * 1024 * 1024 + 1;
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    brisq::platform::writeBackendState(
        statePath(),
        {{QUrl(QStringLiteral("http://127.0.0.1:7")), QStringLiteral("old")}, deadPid});

    LocalBackendLauncher launcher(options(readyStandIn(kSilentUrl)));
    const auto project = await(launcher.start(10s));
    EXPECT_TRUE(launcher.startedBackend());
    EXPECT_EQ(project.url.toString(), kSilentUrl);
    const auto state = readBackendState(statePath());
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->pid, launcher.backendPid());
    EXPECT_EQ(state->project.anonKey, QStringLiteral("stand-in-key"));
    EXPECT_EQ(QFileInfo(statePath()).permissions() & 0x0077, 0) << "readable by others";

    const qint64 pid = launcher.backendPid();
    await(launcher.stop());
    EXPECT_FALSE(processAlive(pid));
    EXPECT_FALSE(QFileInfo::exists(statePath()));
}

// A recorded backend that runs but does not answer is hung. Nobody using it: the next
// instance stops it and starts another. In use by another instance: it is kept (that one may
// only be slow) and the start fails.
TEST_F(LauncherStaleRecord, HungBackendNobodyUsesIsReplaced)
{
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    const QString folder = QFileInfo(dataDir()).canonicalFilePath();
    const qint64 hung = brisq::platform::spawnBackend(readyStandIn(kSilentUrl), folder,
                                                      folder + QStringLiteral("/backend.out"),
                                                      folder + QStringLiteral("/backend.log"));
    brisq::platform::writeBackendState(statePath(),
                                       {{QUrl(kSilentUrl), QStringLiteral("stand-in-key")}, hung});

    LocalBackendLauncher launcher(options(readyStandIn(kSilentUrl)));
    await(launcher.start(10s));
    EXPECT_TRUE(launcher.startedBackend());
    EXPECT_NE(launcher.backendPid(), hung);
    EXPECT_FALSE(processAlive(hung));
    EXPECT_EQ(runningBackendsOf(dataDir()), QList<qint64>{launcher.backendPid()});
}

TEST_F(LauncherStaleRecord, HungBackendInUseIsKept)
{
    LocalBackendLauncher first(options(readyStandIn(kSilentUrl)));
    await(first.start(10s));
    const qint64 pid = first.backendPid();

    LocalBackendLauncher second(options(readyStandIn(kSilentUrl)));
    try {
        await(second.start(1s));
        FAIL() << "joined a backend that does not answer";
    } catch (const LocalBackendError &error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("does not answer")))
            << error.message().toStdString();
    }
    EXPECT_TRUE(processAlive(pid));
    ASSERT_TRUE(readBackendState(statePath()).has_value());
    EXPECT_EQ(readBackendState(statePath())->pid, pid);

    await(first.stop());
    EXPECT_FALSE(processAlive(pid));
}

} // namespace
