// The notifications list through the local backend: a notification inserted by the service
// role (one statement on the database) until the open list shows it on top and the unread
// counter has counted it, with 1 and with 200 rows already in the salon's list; floor: one
// LISTEN/NOTIFY message through libpq.
#include "apps/pro/screens/notifications/NotificationCard.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ListenNotifyFloor.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SpinUntil.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/services/UnreadNotifications.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace brisq;
using namespace brisq::bench;

namespace {

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    platform::PluginRegistry registry;
    shared::RoleInfo owner;
};
Bench *fixture = nullptr;

void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    // The list reads the role of the signed-in user through the process's client.
    const BenchUser user = signInProcessOwner(fixture->backend, fixture->registry,
                                              QStringLiteral("bench-notices@salon.ci"));
    // ownerId is the signed-in user's own id, and it is the value that seed and every insert write
    // as pro_id.
    fixture->owner = {true, user.id, QStringLiteral("owner"), user.id};
}

bool exec(const QString &sql, const QVariantList &parameters)
{
    return fixture->db.exec(sql, parameters).ok();
}

// The salon's notifications replaced by `count` rows.
bool seed(int count)
{
    // Deleting first clears rows left over from earlier runs, including the ones inserted while
    // timing; with &&, a failed delete skips the insert.
    return exec(QStringLiteral("delete from public.pro_notifications where pro_id = $1"),
                {fixture->owner.ownerId}) &&
           exec(QStringLiteral("insert into public.pro_notifications (pro_id, type, data, created_at)"
                               " select $1, 'new_appointment', '{\"clientName\": \"Aya\"}',"
                               " now() - make_interval(mins => n)"
                               " from generate_series(1, $2::int) n"),
                {fixture->owner.ownerId, count});
}

void InsertReachesListAndCounter(benchmark::State &state)
{
    const int listed = int(state.range(0));
    if (!seed(listed)) {
        state.SkipWithError("cannot seed the notifications");
        return;
    }
    QWidget window;
    window.resize(1440, 900);
    auto *screen = new app::NotificationsScreen({}, nullptr, &window);
    screen->resize(window.size());
    auto *unread = new shared::UnreadNotifications(fixture->owner, &window);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // The list shows at most 25 cards while the counter counts every row: 200 seeded rows mean 25
    // cards and a count of 200.
    if (!waitUntil([&] {
            return screen->cards().size() == qMin(listed, 25) && unread->count() == listed;
        })) {
        state.SkipWithError("the list never showed the seeded rows");
        return;
    }
    // The expected unread count goes up by one with each insert, because nothing marks rows as
    // read between iterations.
    int total = listed;
    for (auto _ : state) {
        // A fresh id on each round lets the wait tell the new card apart from the ones inserted
        // before it.
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QElapsedTimer clock;
        // Started before the insert, so the commit is part of the measured time.
        clock.start();
        if (!exec(QStringLiteral("insert into public.pro_notifications (id, pro_id, type)"
                                 " values ($1, $2, 'new_review')"),
                  {id, fixture->owner.ownerId})) {
            state.SkipWithError("cannot insert");
            return;
        }
        ++total;
        if (!waitUntil([&] {
                return !screen->cards().isEmpty() && screen->cards().first()->id() == id &&
                       unread->count() == total;
            })) {
            state.SkipWithError("the notification did not reach the list and the counter");
            return;
        }
        // Manual time keeps the untimed setup and each iteration's bookkeeping out of the figure.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void ListenNotifyOne(benchmark::State &state)
{
    listenNotifyFloor(state, fixture->backend, 1);
}

} // namespace

// The arguments 1 and 200 and the 50 iterations appear in the run names that main compares, so
// changes here must be made there as well.
BENCHMARK(InsertReachesListAndCounter)
    ->Arg(1)
    ->Arg(200)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ListenNotifyOne)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<Bench, QApplication>(
        argc, argv, fixture, setUp,
        {{"insert to list and counter, 1 listed / 1 LISTEN-NOTIFY",
          "InsertReachesListAndCounter/1/iterations:50/manual_time",
          "ListenNotifyOne/iterations:50/manual_time"},
         {"insert to list and counter, 200 listed / 1 LISTEN-NOTIFY",
          "InsertReachesListAndCounter/200/iterations:50/manual_time",
          "ListenNotifyOne/iterations:50/manual_time"}});
}
