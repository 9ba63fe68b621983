// The loyalty points of a large salon through the local backend: 10,000 clients holding points,
// three ledger entries each (two earnings, one redemption). Measured: the balances from the
// request to the converted rows (the procedure through the gateway and the client); the points
// page from the start of a load to its list painted; the floor, the procedure through libpq on
// a warmed connection under the owner's role and claims. Starts its own backend; prints the
// ratios.
#include "apps/pro/screens/loyalty/LoyaltyPointsScreen.h"
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqFloor.h"
#include "bench/support/ManualTime.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SetUpSql.h"
#include "bench/support/SpinUntil.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/loyalty/LoyaltyPointsService.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <tuple>

using namespace brisq;
using namespace brisq::bench;

namespace {

// One client row per count and three ledger rows per client; both benchmarks of the app check that
// their result holds exactly this many rows.
constexpr int kClients = 10000;

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    platform::PluginRegistry registry;
    BenchUser owner;
};
Bench *fixture = nullptr;

void seed()
{
    execOrThrow(fixture->db,
                QStringLiteral("insert into public.clients (id, full_name)"
                               " select 'client-' || i, 'Clienta Núñez ' || i"
                               " from generate_series(0, $1::int - 1) i"),
                {kClients});
    // i runs from 0 to 3N−1, and i / N picks the pass: passes 0 and 1 earn 100 + i % 400, pass 2
    // redeems −(i % 50); for N = 10000, i = 20007 goes to client-7 as a redemption of −7.
    execOrThrow(fixture->db,
                QStringLiteral("insert into public.loyalty_points (pro_id, client_id, points, kind)"
                               " select $1, 'client-' || (i % $2::int),"
                               " case when i / $2::int = 2 then -(i % 50) else 100 + i % 400 end,"
                               " case when i / $2::int = 2 then 'redeem' else 'earn' end"
                               " from generate_series(0, 3 * $2::int - 1) i"),
                {fixture->owner.id, kClients});
    // Fresh statistics after the bulk insert, so the planner does not run the timed reads on
    // empty-table estimates.
    execOrThrow(fixture->db, QStringLiteral("analyze public.loyalty_points"), {});
    execOrThrow(fixture->db, QStringLiteral("analyze public.clients"), {});
}

void setUp()
{
    // The order matters: the backend has to run before the database can be opened, and the owner
    // has to be signed in before seed, which writes rows under the owner's id.
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    fixture->owner = signInProcessOwner(fixture->backend, fixture->registry,
                                        QStringLiteral("bench-points@salon.ci"));
    seed();
}

void BalancesEndToEnd(benchmark::State &state)
{
    const shared::LoyaltyPointsService points;
    // Each iteration awaits the full list of balances; a list with fewer than one row per client
    // is reported with the message that follows.
    timeEachIteration(
        state, [&points] { return test::await(points.balances(fixture->owner.id)).size() == kClients; },
        "balances missing");
    state.counters["clients"] = double(kClients);
}

void PageLoadedAndPainted(benchmark::State &state)
{
    QWidget window;
    window.resize(1440, 900);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new app::loyalty::LoyaltyPointsScreen(fixture->owner.id);
    layout->addWidget(screen);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // The first load, started when the screen is built, is awaited untimed for up to 60 s, so the
    // timed iterations measure only a reload and its paint.
    if (!waitUntil([screen] { return !screen->isLoading(); }, 60000) || screen->loadFailed())
        throw std::runtime_error("the points page never loaded");
    timeEachIteration(
        state,
        [&window, screen] {
            test::await(screen->load());
            // repaint paints synchronously, so the painting time falls inside the iteration rather
            // than after it.
            window.repaint();
            return !screen->loadFailed() && screen->rows()->size() == kClients;
        },
        "the points page did not load");
}

void BalancesThroughLibpq(benchmark::State &state)
{
    const QString id = fixture->owner.id;
    timeLibpqFloor(
        state, fixture->db, fixture->owner.claims,
        [&id](server::DbConnection &db) {
            // json_agg builds the whole reply as one JSON value on the server, and coalesce
            // returns '[]' when there are no rows.
            return db.exec(QStringLiteral("select coalesce(json_agg(t), '[]') from"
                                          " public.get_client_points_balances($1) t"),
                           {id})
                .ok();
        },
        "the read failed");
}

void registerBenchmarks()
{
    // Fixed iteration counts become part of the run names (for example "iterations:20"), so ratios
    // has to change along with them.
    for (const auto &[name, run, iterations] :
         {std::tuple{"BalancesEndToEnd", &BalancesEndToEnd, 20},
          std::tuple{"PageLoadedAndPainted", &PageLoadedAndPainted, 5},
          std::tuple{"BalancesThroughLibpq", &BalancesThroughLibpq, 20}}) {
        benchmark::RegisterBenchmark(name, run)
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

std::vector<Ratio> ratios()
{
    return {{"Balances, end to end / libpq floor", "BalancesEndToEnd/iterations:20/manual_time",
             "BalancesThroughLibpq/iterations:20/manual_time"},
            {"Points page, loaded and painted / libpq floor",
             "PageLoadedAndPainted/iterations:5/manual_time",
             "BalancesThroughLibpq/iterations:20/manual_time"}};
}

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display unless a Qt platform has already been chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}
