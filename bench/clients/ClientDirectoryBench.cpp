// The client directory of a salon through the local backend, for salons of 1,000, 3,000 and
// 10,000 clients with five appointments each over the two years before today (every status
// once, so every client is in the directory; a few clients with a birthday, a few without a
// profile name). Measured for each salon: the directory from the start of a load to its list
// painted (role, procedure, birthdays where the directory shows them, entries sorted, the
// list); the floor, the best plain query for the same lines read through libpq on a warmed
// connection; a search keystroke to the filtered list painted; and the export of every client
// to CSV bytes, beside its best plain query through libpq. Starts its own backend; prints the
// ratios.
#include "apps/pro/screens/clients/ClientDirectoryList.h"
#include "apps/pro/screens/clients/ClientDirectoryScreen.h"
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqFloor.h"
#include "bench/support/LoadClients.h"
#include "bench/support/ManualTime.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SetUpSql.h"
#include "bench/support/SpinUntil.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/clients/ClientDirectoryCsv.h"
#include "shared_lib/clients/ClientDirectoryService.h"
#include "shared_lib/config/MarketTime.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace brisq;
using namespace brisq::bench;

namespace {

constexpr int kSizes[] = {1000, 3000, 10000};
constexpr int kIterations = 20;

// A salon of `size` clients and the client its owner reads through.
struct Salon {
    std::unique_ptr<backend::SupabaseClient> client;
    BenchUser owner;
};

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    platform::PluginRegistry registry;
    std::map<int, Salon> salons;
};
Bench *fixture = nullptr;

Salon &salonOf(const benchmark::State &state)
{
    return fixture->salons.at(int(state.range(0)));
}

// The salon's clients ("c<size>-<i>"): one in ten with a birthday, one in fifty without a
// profile name (shown by the name written on their appointments). Five appointments each,
// spread over the two years before today, one of each status: three visits, a no-show and a
// cancellation.
void seed(const BenchUser &owner, int size)
{
    execOrThrow(fixture->db,
                QStringLiteral("insert into public.clients (id, full_name, birth_month, birth_day)"
                               " select 'c' || $1::int || '-' || i,"
                               " case when i % 50 <> 7 then 'Clienta Núñez ' || i end,"
                               " case when i % 10 = 0 then 1 + i % 12 end,"
                               " case when i % 10 = 0 then 1 + i % 28 end"
                               " from generate_series(0, $1::int - 1) i"),
                {size});
    execOrThrow(
        fixture->db,
        QStringLiteral(
            "insert into public.appointments (pro_id, employee_id, client_id, client_name,"
            " service_name, appointment_date, duration, status, price)"
            " select $1, '', 'c' || $2::int || '-' || (i % $2::int), 'Client ' || (i % $2::int),"
            " 'Service ' || (i % 12),"
            " now() - (1 + i % 730) * interval '1 day' - (i % 40) * interval '15 minutes',"
            " 30,"
            " (array['confirmed','completed','confirmed','no_show','cancelled'])"
            "   [(i % $2::int + i / $2::int) % 5 + 1],"
            " 5000 + (i % 7) * 500"
            " from generate_series(0, 5 * $2::int - 1) i"),
        {owner.id, size});
}

void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    // The program's own client and preferences, as the screens expect them.
    signInProcessOwner(fixture->backend, fixture->registry,
                       QStringLiteral("bench-clients@salon.ci"));
    for (int size : kSizes) {
        Salon salon;
        salon.client = benchClient(fixture->backend);
        salon.owner =
            signUpPro(*salon.client, QStringLiteral("bench-clients-%1@salon.ci").arg(size),
                      QStringLiteral("ci"));
        seed(salon.owner, size);
        fixture->salons.emplace(size, std::move(salon));
    }
    execOrThrow(fixture->db, QStringLiteral("analyze public.appointments"));
    execOrThrow(fixture->db, QStringLiteral("analyze public.clients"));
}

// The directory of a salon on its own desktop window, loading and painting as in the
// workspace.
struct DirectoryWindow {
    QWidget window;
    app::clients::ClientDirectoryScreen *screen;
    int size;

    explicit DirectoryWindow(Salon &salon, int clients)
        : screen(new app::clients::ClientDirectoryScreen(salon.client.get()))
        , size(clients)
    {
        window.resize(1440, 900);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        if (!waitUntil([this] { return !screen->loader()->state().loading; }, 60000) ||
            !holdsEveryClient())
            throw std::runtime_error("the directory never loaded");
    }

    bool holdsEveryClient() const
    {
        const shared::ClientDirectoryState &state = screen->loader()->state();
        return !state.error && state.clients.size() == size;
    }

    // Paints what is on screen now, as the next frame would.
    void paint() { window.repaint(); }
};

void DirectoryEndToEnd(benchmark::State &state)
{
    DirectoryWindow view(salonOf(state), int(state.range(0)));
    timeEachIteration(
        state,
        [&view] {
            test::await(view.screen->loader()->load());
            view.paint();
            return view.holdsEveryClient();
        },
        "the directory did not load");
}

// What a floor reads beside each client's visits, name and last visit.
struct FloorColumns {
    bool firstVisit = false; // the export's
    bool birthdays = false;  // the directory's, up to the size that shows them
};

// The salon's clients with the figures of their visits, those without a usable profile name
// named by the latest name written on their appointments.
QString directorySql(FloorColumns columns)
{
    const QString visit =
        QStringLiteral("a.status in ('confirmed', 'completed') and a.appointment_date < now()");
    return QStringLiteral("select b.client_id,"
                          " coalesce(nullif(btrim(c.full_name), ''),"
                          "  (select nullif(btrim(n.client_name), '') from public.appointments n"
                          "    where n.pro_id = $1 and n.client_id = b.client_id"
                          "      and coalesce(n.status, '') not like 'cancelled%'"
                          "      and nullif(btrim(n.client_name), '') is not null"
                          "    order by n.appointment_date desc limit 1), '') as client_name,"
                          " b.visit_count, b.spent, b.last_visit%2%3"
                          " from (select a.client_id,"
                          "   count(*) filter (where %1) as visit_count,"
                          "   coalesce(sum(a.price) filter (where %1), 0) as spent,"
                          "   max(a.appointment_date) filter (where %1) as last_visit%4"
                          "   from public.appointments a"
                          "  where a.pro_id = $1 and (select private.owner_id()) = $1"
                          "    and coalesce(a.client_id, '') <> ''"
                          "    and coalesce(a.status, '') not like 'cancelled%'"
                          "  group by a.client_id) b"
                          " left join public.clients c on c.id = b.client_id")
        .arg(visit, columns.firstVisit ? QStringLiteral(", b.first_visit") : QString(),
             columns.birthdays ? QStringLiteral(", c.birth_month, c.birth_day") : QString(),
             columns.firstVisit
                 ? QStringLiteral(", min(a.appointment_date) filter (where %1) as first_visit")
                       .arg(visit)
                 : QString());
}

// The floor of a read: `statements` as one request of the owner (the service role, which row
// security does not slow, as the procedures run), without compiling plans (JIT), which a
// plain query of this size never gains from.
void libpqFloor(benchmark::State &state,
                const std::function<bool(server::DbConnection &)> &statements)
{
    timeLibpqFloor(
        state, fixture->db, QStringLiteral("service_role"), salonOf(state).owner.claims,
        [&statements](server::DbConnection &db) {
            return db.exec(QStringLiteral("set local jit = off")).ok() && statements(db);
        },
        "the reads failed");
}

// The floor of a load: the owner's role, then the directory's lines with the birthdays where
// the directory shows them.
void DirectoryThroughLibpq(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString id = salonOf(state).owner.id;
    const QString sql = directorySql(
        {.firstVisit = false, .birthdays = size <= shared::ClientDirectoryService::birthdaysUpTo});
    libpqFloor(state, [&](server::DbConnection &db) {
        const server::DbResult role = db.exec(
            QStringLiteral("select role, salon_id from public.professionals where id = $1"), {id});
        const server::DbResult lines = db.exec(sql, {id});
        return role.ok() && lines.ok() && lines.rowCount() == size;
    });
}

// Where a load's time goes, step by step: the procedure the directory calls, through libpq as
// the owner (its answer read whole); the same through the gateway, read into the entries
// (the reply parsed), without the list.
void DirectoryProcedureThroughLibpq(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString id = salonOf(state).owner.id;
    timeLibpqFloor(
        state, fixture->db, salonOf(state).owner.claims,
        [&](server::DbConnection &db) {
            const server::DbResult answer =
                db.exec(QStringLiteral("select public.get_client_directory($1)::text"), {id});
            return answer.ok() && answer.bytes(0, 0).value_or(QByteArray()).size() > size;
        },
        "the procedure failed");
}

// The procedure through the gateway alone: the HTTP request from a blocking client on a
// connection made before the clock starts, to the whole answer (nothing parsed).
void DirectoryThroughGateway(benchmark::State &state)
{
    Salon &salon = salonOf(state);
    const QByteArray body = R"({"p_pro_id":")" + salon.owner.id.toUtf8() + R"("})";
    const QByteArray request =
        "POST /rest/v1/rpc/get_client_directory HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
        fixture->backend.anonKey().toUtf8() + "\r\nAuthorization: Bearer " +
        salon.owner.accessToken +
        "\r\nContent-Type: application/json\r\nConnection: keep-alive\r\nContent-Length: " +
        QByteArray::number(body.size()) + "\r\n\r\n" + body;
    for (auto _ : state) {
        const LoadRun run = runLoad(fixture->backend.url(), request, 200, 1, 1);
        if (!run.error.empty() || run.latenciesNs.empty()) {
            state.SkipWithError(run.error.empty() ? "no answer" : run.error.c_str());
            return;
        }
        state.SetIterationTime(double(run.latenciesNs.front()) / 1e9);
    }
}

void DirectoryRead(benchmark::State &state)
{
    Salon &salon = salonOf(state);
    const int size = int(state.range(0));
    const shared::ClientDirectoryService reads(salon.client.get());
    timeEachIteration(
        state,
        [&] { return test::await(reads.directory(salon.owner.id)).size() == size; },
        "the read missed clients");
}

// One keystroke: the search text grows by a letter (or loses it), the list is filtered and
// painted.
void SearchKeystroke(benchmark::State &state)
{
    DirectoryWindow view(salonOf(state), int(state.range(0)));
    const QStringList typed{QStringLiteral("n"), QStringLiteral("nu"), QStringLiteral("nun"),
                            QStringLiteral("nu"), QStringLiteral("n"), QString()};
    qsizetype next = 0;
    timeEachIteration(
        state,
        [&] {
            view.screen->setSearch(typed.at(next++ % typed.size()));
            view.paint();
            return true;
        },
        "the search was not shown");
}

void ExportAll(benchmark::State &state)
{
    Salon &salon = salonOf(state);
    const int size = int(state.range(0));
    const shared::ClientDirectoryService reads(salon.client.get());
    qsizetype bytes = 0;
    timeEachIteration(
        state,
        [&] {
            const QList<shared::ExportedClient> rows =
                test::await(reads.exportRows(salon.owner.id));
            bytes = shared::clientDirectoryCsv(
                        {"a", "b", "c", "d", "e"}, rows,
                        shared::salonLocation(QStringLiteral("cr"), QStringLiteral("bench")))
                        .size();
            return rows.size() == size;
        },
        "the export missed clients");
    state.counters["bytes"] = double(bytes);
}

// The floor of the export: its lines by name (case ignored), then id.
void ExportThroughLibpq(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString id = salonOf(state).owner.id;
    const QString sql =
        QStringLiteral("select * from (%1) d order by lower(d.client_name), d.client_id")
            .arg(directorySql({.firstVisit = true, .birthdays = false}));
    libpqFloor(state, [&](server::DbConnection &db) {
        const server::DbResult lines = db.exec(sql, {id});
        return lines.ok() && lines.rowCount() == size;
    });
}

void registerBenchmarks()
{
    for (const auto &[name, run] :
         {std::pair{"DirectoryEndToEnd", &DirectoryEndToEnd},
          std::pair{"DirectoryThroughLibpq", &DirectoryThroughLibpq},
          std::pair{"DirectoryProcedureThroughLibpq", &DirectoryProcedureThroughLibpq},
          std::pair{"DirectoryThroughGateway", &DirectoryThroughGateway},
          std::pair{"DirectoryRead", &DirectoryRead},
          std::pair{"SearchKeystroke", &SearchKeystroke}, std::pair{"ExportAll", &ExportAll},
          std::pair{"ExportThroughLibpq", &ExportThroughLibpq}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (int size : kSizes)
            b->Arg(size);
        b->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

std::string runName(const char *benchmark, int size)
{
    return manualTimeRun(benchmark, size, kIterations);
}

std::vector<Ratio> ratios()
{
    std::vector<Ratio> all;
    for (int size : kSizes) {
        const std::string clients = QStringLiteral("%1 clients").arg(size).toStdString();
        all.push_back({"directory of " + clients + ", end to end / libpq floor",
                       runName("DirectoryEndToEnd", size), runName("DirectoryThroughLibpq", size)});
        all.push_back({"export of " + clients + ", end to end / libpq floor",
                       runName("ExportAll", size), runName("ExportThroughLibpq", size)});
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}
