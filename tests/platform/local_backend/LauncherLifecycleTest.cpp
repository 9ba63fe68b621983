// The launcher with the real backend program: started once, shared by a second instance,
// stopped by the last one to leave, its data kept for the next start.
#include "platform/local_backend/BackendProcess.h"
#include "platform/local_backend/HealthProbe.h"
#include "platform/local_backend/LocalBackendLauncher.h"
#include "tests/platform/local_backend/LauncherFixture.h"
#include "tests/support/Async.h"

#include <QFileInfo>

using brisq::platform::backendAnswers;
using brisq::platform::LocalBackendLauncher;
using brisq::platform::processAlive;
using brisq::platform::runningBackendsOf;
using brisq::test::await;
using namespace std::chrono_literals;

namespace {

using LauncherLifecycle = brisq::test::LauncherFixture;

// Creating the cluster and applying the migrations takes a while on a loaded machine.
constexpr auto kStartLimit = 90s;

TEST_F(LauncherLifecycle, SharedByInstancesStoppedByTheLastKeepsItsData)
{
    // The build's program, unless the developer names another as for the product.
    const QString program =
        qEnvironmentVariable("BRISQ_BACKEND_PROGRAM", QStringLiteral(BRISQ_BACKEND_PROGRAM_PATH));
    LocalBackendLauncher first(options(program));
    const auto project = await(first.start(kStartLimit));
    ASSERT_TRUE(first.startedBackend());
    EXPECT_TRUE(await(backendAnswers(project, 5s)));
    const qint64 pid = first.backendPid();

    LocalBackendLauncher second(options(program));
    const auto joined = await(second.start(kStartLimit));
    EXPECT_FALSE(second.startedBackend());
    EXPECT_EQ(joined.url, project.url);
    EXPECT_EQ(joined.anonKey, project.anonKey);
    EXPECT_EQ(second.backendPid(), pid);
    EXPECT_EQ(runningBackendsOf(dataDir()), QList<qint64>{pid}) << "a second backend started";

    // The instance that started it leaves first: the other one still uses it.
    await(first.stop());
    EXPECT_TRUE(await(backendAnswers(project, 5s)));

    await(second.stop());
    EXPECT_FALSE(processAlive(pid));
    EXPECT_FALSE(QFileInfo::exists(statePath()));

    // The next start serves the same data (the key is the folder's own).
    {
        LocalBackendLauncher again(options(program));
        const auto restarted = await(again.start(kStartLimit));
        EXPECT_TRUE(again.startedBackend());
        EXPECT_EQ(restarted.anonKey, project.anonKey);
        EXPECT_TRUE(await(backendAnswers(restarted, 5s)));
    } // the destructor leaves, blocking, as at the program's exit
    EXPECT_TRUE(runningBackendsOf(dataDir()).isEmpty());
}

} // namespace
