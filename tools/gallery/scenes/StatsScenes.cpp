// The statistics: the activity dashboard in both modes and the reviews page; the revenue and
// booking trend cards (line and stacked bars, a tooltip showing), the revenue detail (bars)
// with and without its bucket sheet, and the average-basket detail (curved line and dashed
// average), over a fixed fortnight of sample appointments.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/dashboard/ActivityScreen.h"
#include "apps/pro/screens/reviews/ReviewStatsCard.h"
#include "apps/pro/screens/reviews/ReviewsSummaryScreen.h"
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/stats/ChartBuckets.h"
#include "shared_lib/stats/PeriodStats.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/LoyaltySamples.h"

#include <QTimeZone>
#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::shared;

namespace {

// Every sample time in the file is built as wall-clock time in this zone. The rows store UTC
// strings, so the charts have to convert them back to this zone to bucket them by local day.
const QTimeZone kZone("America/Costa_Rica");

// The fortnight shown: Monday 1 to Sunday 14 April 2030.
DateTimeRange fortnight()
{
    // The end is midnight at the start of 14 April, while sampleRows also generates rows dated the
    // 14th (day 13).
    return {QDateTime(QDate(2030, 4, 1), QTime(0, 0), kZone),
            QDateTime(QDate(2030, 4, 14), QTime(0, 0), kZone)};
}

// A few appointments a day, prices and statuses varying by a fixed rule.
PeriodAppointments sampleRows()
{
    // The eight statuses are indexed by the running row counter n, not by the day, so the status
    // pattern runs across day boundaries. Index 6 is "no_show".
    static const QStringList statuses{"confirmed", "confirmed", "completed", "confirmed",
                                      "cancelled", "confirmed", "no_show",   "confirmed"};
    PeriodAppointments read;
    read.zone = kZone;
    int n = 0;
    for (int day = 0; day < 14; ++day) {
        // The count cycles every six days as 2, 7, 6, 5, 4, 3, so the fortnight holds 27 + 27 + 2
        // + 7 = 63 rows.
        const int count = 2 + (day * 5) % 6;
        for (int i = 0; i < count; ++i, ++n) {
            // The hour cycles 9, 12, 15 and wraps back to 09:00 at i = 3. Days with more than
            // three rows therefore have several appointments at the same start.
            const QDateTime start(QDate(2030, 4, 1).addDays(day), QTime(9 + (i * 3) % 9, 0), kZone);
            // Since 7919 % 9 is 8, the price term equals (8n) % 9, which gives 8000 for n = 0,
            // 28000 for n = 1, 25500 for n = 2. The range is 8000 to 28000 in steps of 2500.
            QVariantMap row{{"appointment_date", start.toUTC().toString(Qt::ISODate)},
                            {"status", statuses.at(n % statuses.size())},
                            {"price", 8000 + ((n * 7919) % 9) * 2500}};
            // Only the "no_show" rows (n % 8 == 6) carry a confirmed 5000 prepayment.
            if (n % statuses.size() == 6) {
                row.insert("prepayment_status", "confirmed");
                row.insert("prepayment_amount", 5000);
            }
            // Rows are appended in day order, then by slot within the day.
            read.rows.append(row);
        }
    }
    return read;
}

// The page fills the whole window with no margin, and the layout reparents it to the window.
void fill(QWidget *window, QWidget *page)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

// Each scene copies this and alters only what it needs, such as the range start or the forecast
// flag.
app::StatsDetailArgs detailArgs()
{
    return {fortnight(), QStringLiteral("owner"), QString(), false};
}

// The two cards over the sample fortnight, the booking one marked truncated.
struct Cards {
    app::RevenueChartWidget *revenue;
    app::BookingTrendWidget *bookings;
};

// Each call builds new widgets from freshly generated rows, so every scene owns its own pair. Both
// cards share one TrendInputs; only the last trend argument differs, false for revenue and true
// for bookings.
Cards sampleCards()
{
    const PeriodAppointments read = sampleRows();
    const app::TrendInputs inputs{QStringLiteral("owner"), QString(), fortnight(), 0};
    return {new app::RevenueChartWidget(
                inputs, stats::revenueTrendOf(read.rows, fortnight(), read.zone, false)),
            new app::BookingTrendWidget(
                inputs, stats::bookingTrendOf(read.rows, fortnight(), read.zone, true))};
}

void trendCards(QWidget *window)
{
    const auto [revenue, bookings] = sampleCards();
    // Hovering fixed buckets (5 on revenue, 9 on bookings) makes each chart draw its tooltip
    // without any pointer.
    revenue->chart()->setHovered(app::charts::ChartHit{5, 0});
    bookings->chart()->setHovered(app::charts::ChartHit{9, 0});
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(revenue);
    layout->addWidget(bookings);
    // The stretch keeps both cards at their natural height at the top of the 760×700 scene.
    layout->addStretch();
}

} // namespace

BRISQ_GALLERY_SCENE(statsTrendCards, "stats-trend-cards", 760, 700, trendCards);

BRISQ_GALLERY_SCREEN(statsRevenueDetail, "stats-revenue-detail", [](QWidget *w) {
    // The screen receives all 63 rows together with the fortnight range.
    auto *screen = new app::RevenueDetailScreen(detailArgs(), sampleRows());
    fill(w, screen);
    // The hover is set after the screen has been placed in the window.
    screen->chart()->setHovered(app::charts::ChartHit{3, 0});
});

BRISQ_GALLERY_SCREEN(statsRevenueSheet, "stats-revenue-sheet", [](QWidget *w) {
    // Since New Year: month buckets; the sheet lists April's days.
    app::StatsDetailArgs args = detailArgs();
    // Only the start moves, so the range now runs from 1 January to 14 April, while the rows still
    // fall in April alone.
    args.range.start = QDateTime(QDate(2030, 1, 1), QTime(0, 0), kZone);
    auto *screen = new app::RevenueDetailScreen(args, sampleRows());
    fill(w, screen);
    screen->openBucket(0);
});

BRISQ_GALLERY_SCREEN(statsBasketDetail, "stats-basket-detail", [](QWidget *w) {
    auto *screen = new app::PanierMoyenDetailScreen(detailArgs(), sampleRows());
    fill(w, screen);
    screen->chart()->setHovered(app::charts::ChartHit{6, 0});
});

// With the forecast flag on and a default, empty PeriodAppointments, the screen has no rows to
// draw and shows its empty state.
BRISQ_GALLERY_SCREEN(statsBasketEmpty, "stats-basket-forecast-empty", [](QWidget *w) {
    app::StatsDetailArgs args = detailArgs();
    args.isForecast = true;
    fill(w, new app::PanierMoyenDetailScreen(args, PeriodAppointments()));
});

namespace {

using stats::DashboardMode;

// The activity dashboard over the sample fortnight, compared with a quieter fortnight before.
stats::DashboardSnapshot sampleDashboard(DashboardMode mode)
{
    const PeriodAppointments read = sampleRows();
    stats::PeriodRows rows;
    rows.appointments = read.rows;
    rows.zone = read.zone;
    // That is 6480 minutes, i.e. twelve days of 540 minutes (nine hours), used as the capacity
    // both periods are measured against.
    rows.availableMinutes = 12 * 540;
    // The locale follows the language pickText selects, French or Spanish.
    rows.locale = QLocale(app::pickText(QStringLiteral("fr"), QStringLiteral("es")));
    // The comparison period copies zone, capacity and locale, and keeps only the first three
    // quarters of the rows: 63 * 3 / 4 = 47 in integer division.
    stats::PeriodRows before = rows;
    before.appointments = read.rows.mid(0, read.rows.size() * 3 / 4);

    stats::DashboardSnapshot snapshot;
    snapshot.role = {true, QStringLiteral("owner"), QStringLiteral("owner"), QStringLiteral("owner")};
    snapshot.zone = kZone;
    // The staff entries cover a null id, the "me" key, a named member and a member with an empty
    // name.
    snapshot.staff = {{std::nullopt, QString()},
                      {QString(stats::staff::me), QString()},
                      {QStringLiteral("m1"), QStringLiteral("Lucía Mora")},
                      {QStringLiteral("m2"), QString()}};
    snapshot.mode = mode;
    snapshot.results.period = fortnight();
    // Results and forecast are both filled and marked loaded from the same rows, so either mode
    // renders immediately and only the mode field differs between the two scenes.
    snapshot.results.figures = stats::pastStatsOf(rows);
    snapshot.results.previous = stats::pastStatsOf(before);
    snapshot.results.loading = false;
    snapshot.forecast.period = fortnight();
    snapshot.forecast.figures = stats::futureStatsOf(rows);
    snapshot.forecast.loading = false;
    return snapshot;
}

shared::reviews::ReviewStats sampleReviews()
{
    // The per-star counts 6 + 3 + 1 + 1 add up to 11, matching both totals.
    return {{{5, 6}, {4, 3}, {3, 1}, {1, 1}}, 11, 11, 4.3};
}

// The client segments block's best clients.
shared::ClientSegments sampleSegments()
{
    shared::ClientSegments segments;
    const QList<QPair<QString, double>> best{{"Camille Rojas", 264000}, {"Lina Vargas Quesada", 186000},
                                             {"Aïcha Diallo", 112500}};
    for (const auto &[name, spent] : best) {
        shared::SegmentClient row;
        // The name doubles as the id, so the three clients stay distinct only because their names
        // differ.
        row.id = name;
        row.name = name;
        row.count = 3;
        row.ltv = spent;
        segments.best.append(row);
    }
    return segments;
}

void dashboardScene(QWidget *window, DashboardMode mode)
{
    auto *screen = new app::ActivityScreen;
    const Cards cards = sampleCards();
    // These inputs also feed the segments widget's id and range, so every block covers the same
    // fortnight.
    const app::blocks::ReviewCard inputs{QStringLiteral("owner"), QString(), fortnight(), 0};
    auto *segments = new app::segments::ClientSegmentsWidget(
        {inputs.proId, QString(), inputs.range, 0, 0});
    // The segments widget is given its data before it is handed to the screen.
    segments->present(sampleSegments(), true);
    // Fresh trend cards are built here rather than shared with the trend-cards scene.
    screen->present(sampleDashboard(mode), cards.revenue, cards.bookings,
                    new app::reviews::ReviewStatsCard(inputs, sampleReviews()),
                    gallery::sampleLoyaltyBlock(gallery::LoyaltySample::Visits, true, fortnight()),
                    segments);
    // The workspace's layout scope: the desktop layout from its width on.
    fill(window, new app::DuruvavLayout(screen));
}

QVariantList sampleReviewEntries()
{
    QVariantList entries;
    // Six entries, with entry 3 as the sparse case: an empty service, a null rating and, through
    // the check below, no sub-scores. The comments include a whitespace-only one and empty ones.
    const QStringList services{"Coupe & brushing", "Manucure", "Coloration", "", "Barbe", "Soin"};
    const QStringList comments{"Très bel accueil, je reviendrai.", "  ", "", "Parfait comme toujours !",
                               "Un peu d'attente.", ""};
    const QList<QVariant> ratings{5, 4.5, 3.5, QVariant(), 4, 5};
    for (int i = 0; i < services.size(); ++i) {
        QVariantMap entry{{"rating", ratings.at(i)},
                          {"service", services.at(i)},
                          {"professionalName", i % 2 ? QStringLiteral("Lucía") : QString()},
                          {"comment", comments.at(i)},
                          {"createdAt", QDateTime(QDate(2030, 4, 14 - i), QTime(15, 0), Qt::UTC)
                                            .toString(Qt::ISODateWithMs)}};
        if (i != 3) {
            // accueil alternates between 5 and 4, and qualite cycles 5, 4, 3.
            entry.insert("accueil", 5 - i % 2);
            entry.insert("proprete", 4.5);
            entry.insert("cadre", 4);
            entry.insert("qualite", 5 - i % 3);
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace

BRISQ_GALLERY_SCREEN(activityDashboard, "activity-dashboard",
                     [](QWidget *w) { dashboardScene(w, DashboardMode::Results); });

BRISQ_GALLERY_SCREEN(activityDashboardForecast, "activity-dashboard-forecast",
                     [](QWidget *w) { dashboardScene(w, DashboardMode::Forecast); });

static void reviewsScene(QWidget *window)
{
    auto *screen = new app::reviews::ReviewsSummaryScreen(fortnight());
    QList<app::reviews::ReviewFilterChoice> choices;
    // The first choice has no id and stands for every employee; the owner's choice and the
    // member's choice carry real ids.
    choices.append({std::nullopt, QStringLiteral("__allEmployees__")});
    choices.append({QStringLiteral("owner"), QStringLiteral("__meOwner__")});
    choices.append({QStringLiteral("m1"), QStringLiteral("Lucía Mora")});
    const RoleInfo owner{true, QStringLiteral("owner"), QStringLiteral("owner"), QStringLiteral("owner")};
    // The viewer is the owner, who is given all three filter choices.
    screen->present(owner, choices, sampleReviewEntries());
    fill(window, screen);
}

BRISQ_GALLERY_SCREEN(reviewsSummary, "reviews-summary", reviewsScene);
