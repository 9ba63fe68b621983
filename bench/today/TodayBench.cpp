// The Today section of a busy salon through the local backend: 3,000 appointments in the
// current month (today's among them) and 5,000 clients who came over the two years before, some
// of them gone long enough to be due for a return offer, a few deposit proofs waiting. Measured:
// the section from the start of its load to its figures painted (role, the day's rows and
// figures, the alerts' counts); the section's reads alone (TodayService, as the screen runs
// them together); and the floor, the same requests through libpq on a warmed connection under
// the owner's role and claims, one after another. Starts its own backend; prints the ratios.
#include "apps/pro/screens/today/TodayScreen.h"
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqFloor.h"
#include "bench/support/ManualTime.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SetUpSql.h"
#include "bench/support/SpinUntil.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/today/TodayService.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace brisq;
using namespace brisq::bench;

namespace {

constexpr int kMonthAppointments = 3000;
constexpr int kClients = 5000;

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    platform::PluginRegistry registry;
    BenchUser owner;
};
Bench *fixture = nullptr;

// The salon is in Côte d'Ivoire: its day is the UTC day.
QDate today()
{
    return QDateTime::currentDateTimeUtc().date();
}

void seed()
{
    const QDate first(today().year(), today().month(), 1);
    const int days = first.daysInMonth();
    // The month: every day 08:00 to 19:00, of every status, some deposit proofs waiting.
    execOrThrow(fixture->db,
                QStringLiteral(
                    "insert into public.appointments (pro_id, employee_id, client_id, client_name,"
                    " service_name, appointment_date, duration, status, price, prepayment_required,"
                    " prepayment_status)"
                    " select $1, $1, 'client-' || (i % $5::int), 'Client ' || (i % $5::int),"
                    " 'Service ' || (i % 12),"
                    " $2::timestamptz + (i % $3::int) * interval '1 day'"
                    "   + ((i / $3::int) % 44) * interval '15 minutes',"
                    " 30 + (i % 4) * 15,"
                    " (array['confirmed','confirmed','confirmed','completed','pending','cancelled',"
                    "        'no_show','confirmed'])[i % 8 + 1],"
                    " 5000 + (i % 7) * 500, i % 97 = 0, case when i % 97 = 0 then 'submitted' end"
                    " from generate_series(0, $4::int - 1) i"),
                {fixture->owner.id, shared::isoUtc(first.startOfDay(QTimeZone::utc()).addSecs(8 * 3600)),
                 days, kMonthAppointments, kClients});
    // The clients' history: two visits each over the two years before the month, the later
    // one between 20 and 700 days back.
    execOrThrow(fixture->db,
                QStringLiteral(
                    "insert into public.appointments (pro_id, employee_id, client_id, client_name,"
                    " service_name, appointment_date, duration, status, price)"
                    " select $1, '', 'client-' || (i % $2::int), 'Client ' || (i % $2::int),"
                    " 'Service ' || (i % 12),"
                    " $3::timestamptz - ((20 + (i % 680)) + (i / $2::int) * 30) * interval '1 day',"
                    " 45, 'confirmed', 6000"
                    " from generate_series(0, 2 * $2::int - 1) i"),
                {fixture->owner.id, kClients, shared::isoUtc(first.startOfDay(QTimeZone::utc()))});
}

void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    fixture->owner = signInProcessOwner(fixture->backend, fixture->registry,
                                        QStringLiteral("bench-today@salon.ci"));
    seed();
    // A salon's tables have their statistics (the server's autovacuum keeps them): without
    // them the planner picks plans no salon would run.
    execOrThrow(fixture->db, QStringLiteral("analyze public.appointments"), {});
}

// The section on its own window, loading and painting as in the workspace.
struct TodayWindow {
    QWidget window;
    app::TodayScreen *screen;

    TodayWindow()
        : screen(new app::TodayScreen)
    {
        window.resize(1440, 900);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        if (!waitUntil([this] { return screen->view().has_value() && !screen->isLoading(); }))
            throw std::runtime_error("the Today section never loaded");
    }

    // One load to the painted figures; false when it failed.
    bool loadAndPaint()
    {
        test::await(screen->load());
        if (screen->showsError() || !screen->view())
            return false;
        window.repaint();
        return true;
    }
};

void TodayEndToEnd(benchmark::State &state)
{
    TodayWindow view;
    if (!timeEachIteration(
            state, [&view] { return view.loadAndPaint(); }, "the section did not load"))
        return;
    state.counters["day_rows"] = double(view.screen->view()->day.appointments.size());
    state.counters["to_reactivate"] = view.screen->view()->toReactivate;
}

QCoro::Task<int> todayReads(shared::RoleInfo role)
{
    const shared::TodayService &service = shared::TodayService::instance();
    QCoro::Task<shared::TodayDay> day = service.day(role, QStringLiteral("fr"), QDateTime::currentDateTimeUtc());
    QCoro::Task<int> deposits = service.depositsToValidate(role.ownerId);
    QCoro::Task<int> reactivate = service.clientsToReactivate(role.ownerId);
    QCoro::Task<bool> position = service.positionMissing(role.ownerId);
    const shared::TodayDay read = co_await std::move(day);
    const int waiting = co_await std::move(deposits);
    const int due = co_await std::move(reactivate);
    const bool missing = co_await std::move(position);
    co_return int(read.appointments.size()) + waiting + due + (missing ? 1 : 0);
}

void TodayReadsAlone(benchmark::State &state)
{
    const shared::RoleInfo role{true, fixture->owner.id, QStringLiteral("owner"), fixture->owner.id};
    timeEachIteration(
        state, [&role] { return test::await(todayReads(role)) > 0; }, "the reads failed");
}

// The floor: the section's requests through libpq, one after another: the owner's row, the
// day's rows, the day's rows as the figures read them, the salon's zone, the opening hours, the
// waiting proofs, the reactivation count and the position.
void TodayThroughLibpq(benchmark::State &state)
{
    const QString id = fixture->owner.id;
    const QDateTime start = today().startOfDay(QTimeZone::utc());
    const QVariantList day{id, shared::isoUtc(start), shared::isoUtc(start.addDays(1))};
    const QList<QPair<QString, QVariantList>> requests{
        {QStringLiteral("select to_json(p) from public.professionals p where id = $1"), {id}},
        {QStringLiteral("select coalesce(json_agg(t), '[]') from (select * from public.appointments"
                        " where pro_id = $1 and status = 'confirmed' and appointment_date >= $2"
                        " and appointment_date < $3 order by appointment_date) t"),
         day},
        {QStringLiteral("select coalesce(json_agg(t), '[]') from (select * from public.appointments"
                        " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                        " order by appointment_date, id) t"),
         day},
        {QStringLiteral("select market, opening_hours from public.professionals where id = $1"), {id}},
        {QStringLiteral("select coalesce(json_agg(t), '[]') from (select id from public.appointments"
                        " where pro_id = $1 and prepayment_status = 'submitted' and status = 'confirmed') t"),
         {id}},
        {QStringLiteral("select public.count_clients_to_reactivate($1)"), {id}},
        {QStringLiteral("select latitude, longitude from public.professionals where id = $1"), {id}},
    };
    timeLibpqFloor(
        state, fixture->db, fixture->owner.claims,
        [&requests](server::DbConnection &db) {
            for (const auto &[sql, parameters] : requests) {
                if (!db.exec(sql, parameters).ok())
                    return false;
            }
            return true;
        },
        "the reads failed");
}

void registerBenchmarks()
{
    for (const auto &[name, run] : {std::pair{"TodayEndToEnd", &TodayEndToEnd},
                                    std::pair{"TodayReadsAlone", &TodayReadsAlone},
                                    std::pair{"TodayThroughLibpq", &TodayThroughLibpq}}) {
        benchmark::RegisterBenchmark(name, run)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

std::vector<Ratio> ratios()
{
    const std::string arg = "/iterations:20/manual_time";
    return {{"Today, end to end / libpq floor", "TodayEndToEnd" + arg, "TodayThroughLibpq" + arg},
            {"Today, reads alone / libpq floor", "TodayReadsAlone" + arg, "TodayThroughLibpq" + arg}};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}
