// The client directory of a large salon through the local backend: 10,000 clients (a few with
// a birthday) and 50,000 appointments over the two years before today. Measured: the directory
// from the start of a load to its list painted (role, procedure, entries sorted, the list);
// the floor, the same two requests through libpq on a warmed connection under the owner's role
// and claims; a search keystroke to the filtered list painted; and the export of every client
// to CSV bytes, beside its procedure through libpq. Starts its own backend; prints the ratios.
#include "apps/pro/screens/clients/ClientDirectoryList.h"
#include "apps/pro/screens/clients/ClientDirectoryScreen.h"
#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SetUpSql.h"
#include "bench/support/SpinUntil.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/clients/ClientDirectoryCsv.h"
#include "shared_lib/clients/ClientDirectoryService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>

using namespace brisq;
using namespace brisq::bench;

namespace {

constexpr int kClients = 10000;
constexpr int kAppointments = 50000;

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
                QStringLiteral("insert into public.clients (id, full_name, birth_month, birth_day)"
                               " select 'client-' || i, 'Clienta Núñez ' || i,"
                               " case when i % 10 = 0 then 1 + i % 12 end,"
                               " case when i % 10 = 0 then 1 + i % 28 end"
                               " from generate_series(0, $1::int - 1) i"),
                {kClients});
    // Five appointments a client, every status, spread over the two years before today.
    execOrThrow(fixture->db,
                QStringLiteral(
                    "insert into public.appointments (pro_id, employee_id, client_id, client_name,"
                    " service_name, appointment_date, duration, status, price)"
                    " select $1, '', 'client-' || (i % $2::int), 'Client ' || (i % $2::int),"
                    " 'Service ' || (i % 12),"
                    " now() - (1 + i % 730) * interval '1 day' - (i % 40) * interval '15 minutes',"
                    " 30,"
                    " (array['confirmed','completed','confirmed','no_show','cancelled'])[i % 5 + 1],"
                    " 5000 + (i % 7) * 500"
                    " from generate_series(0, $3::int - 1) i"),
                {fixture->owner.id, kClients, kAppointments});
    execOrThrow(fixture->db, QStringLiteral("analyze public.appointments"), {});
    execOrThrow(fixture->db, QStringLiteral("analyze public.clients"), {});
}

void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    fixture->owner = signInProcessOwner(fixture->backend, fixture->registry,
                                        QStringLiteral("bench-clients@salon.ci"));
    seed();
}

// The directory on its own desktop window, loading and painting as in the workspace.
struct DirectoryWindow {
    QWidget window;
    app::clients::ClientDirectoryScreen *screen;

    DirectoryWindow()
        : screen(new app::clients::ClientDirectoryScreen)
    {
        window.resize(1440, 900);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        if (!waitUntil([this] { return !screen->loader()->state().loading; }, 60000) ||
            screen->loader()->state().clients.size() != kClients)
            throw std::runtime_error("the directory never loaded");
    }

    // Paints what is on screen now, as the next frame would.
    void paint() { window.repaint(); }
};

void DirectoryEndToEnd(benchmark::State &state)
{
    DirectoryWindow view;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        test::await(view.screen->loader()->load());
        if (view.screen->loader()->state().error) {
            state.SkipWithError("the directory did not load");
            return;
        }
        view.paint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["clients"] = double(view.screen->loader()->state().clients.size());
}

// Times `statements` run as one request of the owner through libpq on a warmed connection.
void libpqFloor(benchmark::State &state, const std::function<bool(server::DbConnection &)> &statements)
{
    const auto read = [&] {
        return server::runAsRequest(fixture->db, QStringLiteral("authenticated"),
                                    fixture->owner.claims, statements);
    };
    for (int warm = 0; warm < 3; ++warm)
        static_cast<void>(read()); // plans cached, pages in memory
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!read().ok()) {
            state.SkipWithError("the reads failed");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// The floor of a load: the owner's row and the procedure.
void DirectoryThroughLibpq(benchmark::State &state)
{
    const QString id = fixture->owner.id;
    libpqFloor(state, [&id](server::DbConnection &db) {
        return db.exec(QStringLiteral("select to_json(p) from public.professionals p where id = $1"),
                       {id})
                   .ok() &&
               db.exec(QStringLiteral("select public.get_client_directory($1)"), {id}).ok();
    });
}

// One keystroke: the search text grows by a letter (or loses it), the list is filtered and
// painted.
void SearchKeystroke(benchmark::State &state)
{
    DirectoryWindow view;
    const QStringList typed{QStringLiteral("n"), QStringLiteral("nu"), QStringLiteral("nun"),
                            QStringLiteral("nu"), QStringLiteral("n"), QString()};
    qsizetype next = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        view.screen->setSearch(typed.at(next++ % typed.size()));
        view.paint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void ExportAll(benchmark::State &state)
{
    const shared::ClientDirectoryService reads;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QList<shared::ExportedClient> rows = test::await(reads.exportRows(fixture->owner.id));
        bytes = shared::clientDirectoryCsv({"a", "b", "c", "d", "e"}, rows).size();
        if (rows.size() != kClients) {
            state.SkipWithError("the export missed clients");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["bytes"] = double(bytes);
}

void ExportThroughLibpq(benchmark::State &state)
{
    const QString id = fixture->owner.id;
    libpqFloor(state, [&id](server::DbConnection &db) {
        return db.exec(QStringLiteral("select coalesce(json_agg(t), '[]') from"
                                      " public.export_client_directory($1) t"),
                       {id})
            .ok();
    });
}

void registerBenchmarks()
{
    for (const auto &[name, run, iterations] :
         {std::tuple{"DirectoryEndToEnd", &DirectoryEndToEnd, 20},
          std::tuple{"DirectoryThroughLibpq", &DirectoryThroughLibpq, 20},
          std::tuple{"SearchKeystroke", &SearchKeystroke, 60},
          std::tuple{"ExportAll", &ExportAll, 10},
          std::tuple{"ExportThroughLibpq", &ExportThroughLibpq, 10}}) {
        benchmark::RegisterBenchmark(name, run)
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

std::vector<Ratio> ratios()
{
    return {{"Directory, end to end / libpq floor", "DirectoryEndToEnd/iterations:20/manual_time",
             "DirectoryThroughLibpq/iterations:20/manual_time"},
            {"Export, end to end / libpq floor", "ExportAll/iterations:10/manual_time",
             "ExportThroughLibpq/iterations:10/manual_time"}};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}
