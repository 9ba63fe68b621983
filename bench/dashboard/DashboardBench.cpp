// The activity dashboard of a busy salon through the local backend: 300, 1,000 and 3,000
// appointments over the last 30 days (the month pill's period) of every status, a few reviews
// and loyalty claims. Measured: a change from the week pill to the month pill until every block
// of the page shows the month (the figures, the trend charts drawn from their rows, and the
// blocks that read on their own: client segments, loyalty, reviews), painted; each measured
// change is to another period than the one shown, so nothing is skipped as "the same again".
// Beside it the results mode's reads alone (the period's and the previous period's
// statistics, read together as the dashboard reads them), and the floor: the same requests
// through libpq on a warmed connection under the owner's role and claims, one after another,
// the embedded blocks' reads included. One salon, its month seeded again for each size.
// Starts its own backend; prints the ratios.
#include "apps/pro/main/Destinations.h"
#include "apps/pro/screens/dashboard/ActivityScreen.h"
#include "apps/pro/screens/loyalty/LoyaltyManagementWidget.h"
#include "apps/pro/screens/reviews/ReviewStatsCard.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ManualTime.h"
#include "bench/support/ProcessClient.h"
#include "bench/support/SetUpSql.h"
#include "bench/support/SpinUntil.h"
#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/stats/ActivityDashboard.h"
#include "shared_lib/stats/AppointmentKeys.h"
#include "shared_lib/utils/PeriodBounds.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>

using namespace brisq;
using namespace brisq::bench;

namespace {

constexpr int kSizes[] = {300, 1000, 3000};
constexpr int kIterations = 20;

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    platform::PluginRegistry registry;
    BenchUser owner;
    int seeded = 0; // the appointments the salon holds now
};
Bench *fixture = nullptr;

// `size` appointments spread over the 29 days before now (inside the month pill's 30 days), in
// place of those seeded before; the reviews and claims stay.
void seedAppointments(int size)
{
    if (fixture->seeded == size)
        return;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-29);
    execOrThrow(fixture->db, QStringLiteral("delete from public.appointments where pro_id = $1"),
                {fixture->owner.id});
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
                {fixture->owner.id, shared::isoUtc(start), size});
    // A salon's tables have their statistics (the server's autovacuum keeps them): without
    // them the planner picks plans no salon would run.
    execOrThrow(fixture->db, QStringLiteral("analyze public.appointments"), {});
    fixture->seeded = size;
}

void seedReviewsAndClaims()
{
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-29);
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
    // The composition root's places and block makers: the page embeds the segments and
    // loyalty blocks it makes.
    app::installDestinations();
    seedReviewsAndClaims();
}

constexpr int kWeekPill = 1;
constexpr int kMonthPill = shared::stats::defaultPeriod;

bool sameRange(const shared::DateTimeRange &a, const shared::DateTimeRange &b)
{
    return a.start == b.start && a.end == b.end;
}

// Whether every block of the results page shows the dashboard's current period: the figures
// of a load of that period, the trend charts drawn from its rows, and each block that reads
// on its own holding an answer for it with no read under way.
bool everyBlockShown(const app::ActivityScreen &screen)
{
    const shared::stats::ActivityDashboard &dashboard = *screen.dashboard();
    const shared::stats::DashboardModeState &results = dashboard.current();
    if (results.loading || !screen.showsFigures() ||
        !sameRange(results.rows.period, results.period))
        return false;
    const app::RevenueChartWidget *chart = screen.revenueChart();
    // The blocks the composition root made: the bench reads what they show.
    const auto *reviews = dynamic_cast<const app::reviews::ReviewStatsCard *>(screen.reviewCard());
    const auto *segments = dynamic_cast<const app::segments::ClientSegmentsWidget *>(screen.segmentsBlock());
    const auto *loyalty = dynamic_cast<const app::LoyaltyManagementWidget *>(screen.loyaltyBlock());
    if (!chart || !reviews || !segments || !loyalty)
        return false;
    return chart->showsChart() && sameRange(chart->inputs().range, results.period) &&
           !reviews->isLoading() && reviews->stats() && sameRange(reviews->inputs().range, results.period) &&
           !segments->isLoading() && segments->segments() && sameRange(segments->args().range, results.period) &&
           !loyalty->isLoading() && loyalty->distribution() && sameRange(loyalty->inputs().range, results.period);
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
        if (!waitUntil([this] { return everyBlockShown(*screen); }))
            throw std::runtime_error("the dashboard never loaded");
    }

    // The pill chosen as its tap does, until every block shows its period, painted; false when
    // a block never did.
    bool changeAndPaint(int pill)
    {
        screen->choosePeriod(pill);
        if (!waitUntil([this, pill] {
                return screen->dashboard()->current().periodIndex == pill && everyBlockShown(*screen);
            }))
            return false;
        window.repaint();
        return true;
    }
};

// Week, then the month measured: the change a person makes, to another period each time.
void DashboardPeriodChange(benchmark::State &state)
{
    seedAppointments(int(state.range(0)));
    DashboardWindow view;
    for (auto _ : state) {
        if (!view.changeAndPaint(kWeekPill)) {
            state.SkipWithError("the week did not load");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        if (!view.changeAndPaint(kMonthPill)) {
            state.SkipWithError("the month did not load");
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
    seedAppointments(int(state.range(0)));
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

// One statement of the floor, and the part of the page that reads it (its counter: the
// milliseconds that part's statements take per iteration, so the weightiest block shows).
struct FloorRequest {
    const char *part;
    QString sql;
    QVariantList parameters;
};

// The floor: the embedded blocks' reads of the period, the owner's row, the group services and
// the members, then for the period and the one before the appointments (the columns the
// figures read), reviews and claims of the period, one after another.
void DashboardThroughLibpq(benchmark::State &state)
{
    seedAppointments(int(state.range(0)));
    const QString id = fixture->owner.id;
    const shared::DateTimeRange period = monthPeriod();
    const shared::DateTimeRange before = shared::stats::previousPeriodOf(period);
    QList<FloorRequest> requests;
    // The embedded blocks' reads of the period: segments with the return-offer settings,
    // the loyalty distribution and the clients near a reward, the reviews.
    const QPair<QString, QString> bounds = shared::periodBoundsUtc(period);
    requests.append({"segments_ms", QStringLiteral("select public.get_client_segments($1, null, $2, $3)"),
                     {id, bounds.first, bounds.second}});
    requests.append({"segments_ms", QStringLiteral("select * from public.reactivation_settings where pro_id = $1"), {id}});
    requests.append({"loyalty_ms", QStringLiteral("select public.get_loyalty_reward_distribution($1, $2, $3)"),
                     {id, bounds.first, bounds.second}});
    requests.append({"loyalty_ms", QStringLiteral("select public.clients_near_reward($1)"), {id}});
    requests.append({"reviews_ms", QStringLiteral("select coalesce(json_agg(t), '[]') from (select rating from public.reviews"
                                    " where pro_id = $1 and created_at >= $2 and created_at < $3"
                                    " order by created_at desc) t"),
                     {id, bounds.first, bounds.second}});
    requests.append({"figures_ms", QStringLiteral("select coalesce(json_agg(t), '[]') from (select opening_hours,"
                                    " market, is_bookable from public.professionals where id = $1) t"),
                     {id}});
    requests.append({"figures_ms", QStringLiteral("select coalesce(json_agg(t), '[]') from (select id, slot_capacity,"
                                    " slot_capacity_overrides from public.services where pro_id = $1"
                                    " and group_booking_enabled) t"),
                     {id}});
    requests.append({"figures_ms", QStringLiteral("select coalesce(json_agg(t), '[]') from (select id, reservable,"
                                    " archived from public.professionals where salon_id = $1"
                                    " and role in ('employee', 'collaborator') and active) t"),
                     {id}});
    const QString appointments =
        QStringLiteral("select coalesce(json_agg(t), '[]') from (select %1 from public.appointments"
                       " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                       " order by appointment_date, id limit %2) t")
            .arg(shared::stats::appointmentKeys().selectList())
            .arg(shared::stats::appointmentRowCap);
    for (const shared::DateTimeRange &range : {period, before}) {
        const QVariantList bounds{id, shared::isoUtc(range.start),
                                  shared::isoUtc(range.end.date().addDays(1).startOfDay(QTimeZone::utc()))};
        requests.append({"figures_ms", appointments, bounds});
        requests.append({"figures_ms",
                         QStringLiteral("select coalesce(json_agg(t), '[]') from (select appointment_id, rating"
                                        " from public.reviews where pro_id = $1 and created_at >= $2"
                                        " and created_at < $3) t"),
                         bounds});
        requests.append({"figures_ms",
                         QStringLiteral("select coalesce(json_agg(t), '[]') from (select reward_type, service_price"
                                        " from public.loyalty_claims where pro_id = $1 and claimed_at >= $2"
                                        " and claimed_at < $3) t"),
                         bounds});
    }
    std::map<std::string, double> partMs; // over the timed iterations
    bool timed = false;
    const auto read = [&] {
        return server::runAsRequest(fixture->db, QStringLiteral("authenticated"),
                                    fixture->owner.claims, [&](server::DbConnection &db) {
                                        for (const FloorRequest &request : requests) {
                                            QElapsedTimer part;
                                            part.start();
                                            if (!db.exec(request.sql, request.parameters).ok())
                                                return false;
                                            if (timed)
                                                partMs[request.part] += double(part.nsecsElapsed()) / 1e6;
                                        }
                                        return true;
                                    });
    };
    for (int warm = 0; warm < 3; ++warm)
        static_cast<void>(read()); // plans cached, pages in memory
    timed = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!read().ok()) {
            state.SkipWithError("the reads failed");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    for (const auto &[part, ms] : partMs)
        state.counters[part] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
}

// Size by size (the salon is seeded again between sizes), each size's three benchmarks.
void registerBenchmarks()
{
    for (int size : kSizes) {
        for (const auto &[name, run] : {std::pair{"DashboardPeriodChange", &DashboardPeriodChange},
                                        std::pair{"DashboardReadsAlone", &DashboardReadsAlone},
                                        std::pair{"DashboardThroughLibpq", &DashboardThroughLibpq}}) {
            benchmark::RegisterBenchmark(name, run)
                ->Arg(size)
                ->Iterations(kIterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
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
        const std::string month = std::to_string(size) + " appointments";
        all.push_back({"Dashboard of " + month + ", week to month, every block painted / libpq floor",
                       runName("DashboardPeriodChange", size), runName("DashboardThroughLibpq", size)});
        all.push_back({"Dashboard of " + month + ", reads alone / libpq floor",
                       runName("DashboardReadsAlone", size), runName("DashboardThroughLibpq", size)});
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
