// The activity dashboard of a busy salon through the local backend: 3,000 appointments over the
// last 30 days (the month pill's period) of every status, a few reviews and loyalty claims.
// Measured: a period change (the month pill chosen again) to its figures painted, the
// results mode's reads alone (the period's and the previous period's statistics, read together
// as the dashboard reads them), and the floor, the same requests through libpq on a warmed
// connection under the owner's role and claims, one after another. Starts its own backend;
// prints the ratios.
#include "apps/pro/screens/dashboard/ActivityScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SetUpSql.h"
#include "bench/support/SpinUntil.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/stats/ActivityDashboard.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace brisq;
using namespace brisq::bench;

namespace {

constexpr int kPeriodAppointments = 3000;

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    platform::PluginRegistry registry;
    BenchUser owner;
};
Bench *fixture = nullptr;

void seed()
{
    // 3,000 appointments spread over the 29 days before now (inside the month pill's 30 days).
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-29);
    execOrThrow(fixture->db,
                QStringLiteral(
                    "insert into public.appointments (pro_id, employee_id, client_id, service_name,"
                    " appointment_date, duration, status, price, original_price, discount_percent,"
                    " is_loyalty_reward, cancel_reason)"
                    " select $1, $1, 'client-' || (i % 700), 'Service ' || (i % 12),"
                    " $2::timestamptz + (i % 29) * interval '1 day' + ((i / 29) % 40) * interval '15 minutes',"
                    " 30 + (i % 4) * 15,"
                    " (array['confirmed','confirmed','confirmed','completed','pending','cancelled',"
                    "        'no_show','confirmed'])[i % 8 + 1],"
                    " 5000 + (i % 7) * 500, 6000, case when i % 11 = 0 then 10 end, i % 23 = 0,"
                    " case when i % 8 = 5 then 'client' end"
                    " from generate_series(0, $3::int - 1) i"),
                {fixture->owner.id, shared::isoUtc(start), kPeriodAppointments});
    execOrThrow(fixture->db,
                QStringLiteral("insert into public.reviews (pro_id, rating, created_at)"
                               " select $1, 1 + i % 5, $2::timestamptz + i * interval '1 hour'"
                               " from generate_series(0, 199) i"),
                {fixture->owner.id, shared::isoUtc(start)});
    execOrThrow(fixture->db,
                QStringLiteral("insert into public.loyalty_claims (pro_id, reward_type, service_price, claimed_at)"
                               " select $1, case when i % 2 = 0 then 'free_service' else 'discount' end,"
                               " 5000, $2::timestamptz + i * interval '1 day'"
                               " from generate_series(0, 19) i"),
                {fixture->owner.id, shared::isoUtc(start)});
}

void setUp()
{
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    fixture->owner = signInProcessOwner(fixture->backend, fixture->registry,
                                        QStringLiteral("bench-dashboard@salon.ci"));
    seed();
    // A salon's tables have their statistics (the server's autovacuum keeps them): without
    // them the planner picks plans no salon would run.
    execOrThrow(fixture->db, QStringLiteral("analyze public.appointments"), {});
}

// The section on its own desktop-sized window, loading and painting as in the workspace.
struct DashboardWindow {
    QWidget window;
    app::ActivityScreen *screen;

    DashboardWindow()
        : screen(new app::ActivityScreen)
    {
        window.resize(1440, 900);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new app::DuruvavLayout(screen));
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        if (!waitUntil([this] { return screen->showsFigures(); }))
            throw std::runtime_error("the dashboard never loaded");
    }

    // The month pill chosen again, to its figures painted; false when it failed.
    bool changeAndPaint()
    {
        test::await(screen->dashboard()->selectPeriod(shared::stats::defaultPeriod));
        if (!screen->showsFigures())
            return false;
        window.repaint();
        return true;
    }
};

void DashboardPeriodChange(benchmark::State &state)
{
    DashboardWindow view;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!view.changeAndPaint()) {
            state.SkipWithError("the dashboard did not load");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["appointments"] =
        view.screen->dashboard()->current().figures.value(QStringLiteral("appointmentCount")).toDouble();
}

QCoro::Task<int> resultsReads(QString ownerId, shared::DateTimeRange period)
{
    const shared::ResultsStats read = co_await shared::StatsService::instance().calculateResultsStats(
        ownerId, period, QString(), QStringLiteral("fr"));
    co_return int(read.figures.size() + read.previous.size());
}

shared::DateTimeRange monthPeriod()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return shared::stats::dashboardPeriodOf(shared::stats::DashboardMode::Results,
                                           shared::stats::defaultPeriod, now);
}

void DashboardReadsAlone(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (test::await(resultsReads(fixture->owner.id, monthPeriod())) <= 0) {
            state.SkipWithError("the reads failed");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// The floor: for the period and the one before, the appointments, reviews and claims of the
// period, the owner's hours and market, and the group services, one after another.
void DashboardThroughLibpq(benchmark::State &state)
{
    const QString id = fixture->owner.id;
    const shared::DateTimeRange period = monthPeriod();
    const shared::DateTimeRange before = shared::stats::previousPeriodOf(period);
    QList<QPair<QString, QVariantList>> requests;
    for (const shared::DateTimeRange &range : {period, before}) {
        const QVariantList bounds{id, shared::isoUtc(range.start),
                                  shared::isoUtc(range.end.date().addDays(1).startOfDay(QTimeZone::utc()))};
        requests.append({QStringLiteral("select coalesce(json_agg(t), '[]') from (select * from public.appointments"
                                        " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                                        " order by appointment_date, id limit 3000) t"),
                         bounds});
        requests.append({QStringLiteral("select coalesce(json_agg(t), '[]') from (select appointment_id, rating"
                                        " from public.reviews where pro_id = $1 and created_at >= $2"
                                        " and created_at < $3) t"),
                         bounds});
        requests.append({QStringLiteral("select coalesce(json_agg(t), '[]') from (select reward_type, service_price"
                                        " from public.loyalty_claims where pro_id = $1 and claimed_at >= $2"
                                        " and claimed_at < $3) t"),
                         bounds});
        requests.append({QStringLiteral("select market, opening_hours from public.professionals where id = $1"), {id}});
        requests.append({QStringLiteral("select coalesce(json_agg(t), '[]') from (select id, slot_capacity,"
                                        " slot_capacity_overrides from public.services where pro_id = $1"
                                        " and group_booking_enabled) t"),
                         {id}});
    }
    const auto read = [&] {
        return server::runAsRequest(fixture->db, QStringLiteral("authenticated"),
                                    fixture->owner.claims, [&](server::DbConnection &db) {
                                        for (const auto &[sql, parameters] : requests) {
                                            if (!db.exec(sql, parameters).ok())
                                                return false;
                                        }
                                        return true;
                                    });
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

void registerBenchmarks()
{
    for (const auto &[name, run] : {std::pair{"DashboardPeriodChange", &DashboardPeriodChange},
                                    std::pair{"DashboardReadsAlone", &DashboardReadsAlone},
                                    std::pair{"DashboardThroughLibpq", &DashboardThroughLibpq}}) {
        benchmark::RegisterBenchmark(name, run)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

std::vector<Ratio> ratios()
{
    const std::string arg = "/iterations:20/manual_time";
    return {{"Dashboard, period change to paint / libpq floor", "DashboardPeriodChange" + arg,
             "DashboardThroughLibpq" + arg},
            {"Dashboard, reads alone / libpq floor", "DashboardReadsAlone" + arg,
             "DashboardThroughLibpq" + arg}};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}
