// The statistics: the revenue and booking trend cards (line and stacked bars, a tooltip
// showing), the revenue detail (bars) with and without its bucket sheet, and the average-basket
// detail (curved line and dashed average), over a fixed fortnight of sample appointments.
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "apps/pro/screens/stats/StatisticsPage.h"
#include "apps/pro/screens/stats/TrendCharts.h"
#include "shared_lib/stats/ChartBuckets.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QTimeZone>
#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::shared;

namespace {

const QTimeZone kZone("America/Costa_Rica");

// The fortnight shown: Monday 1 to Sunday 14 April 2030.
DateTimeRange fortnight()
{
    return {QDateTime(QDate(2030, 4, 1), QTime(0, 0), kZone),
            QDateTime(QDate(2030, 4, 14), QTime(0, 0), kZone)};
}

// A few appointments a day, prices and statuses varying by a fixed rule.
PeriodAppointments sampleRows()
{
    static const QStringList statuses{"confirmed", "confirmed", "completed", "confirmed",
                                      "cancelled", "confirmed", "no_show",   "confirmed"};
    PeriodAppointments read;
    read.zone = kZone;
    int n = 0;
    for (int day = 0; day < 14; ++day) {
        const int count = 2 + (day * 5) % 6;
        for (int i = 0; i < count; ++i, ++n) {
            const QDateTime start(QDate(2030, 4, 1).addDays(day), QTime(9 + (i * 3) % 9, 0), kZone);
            QVariantMap row{{"appointment_date", start.toUTC().toString(Qt::ISODate)},
                            {"status", statuses.at(n % statuses.size())},
                            {"price", 8000 + ((n * 7919) % 9) * 2500}};
            if (n % statuses.size() == 6) {
                row.insert("prepayment_status", "confirmed");
                row.insert("prepayment_amount", 5000);
            }
            read.rows.append(row);
        }
    }
    return read;
}

void fill(QWidget *window, QWidget *page)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

app::StatsDetailArgs detailArgs()
{
    return {fortnight(), QStringLiteral("owner"), QString(), false};
}

// The two cards over the sample fortnight, the booking one marked truncated.
struct Cards {
    app::RevenueChartWidget *revenue;
    app::BookingTrendWidget *bookings;
};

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
    revenue->chart()->setHovered(app::charts::ChartHit{5, 0});
    bookings->chart()->setHovered(app::charts::ChartHit{9, 0});
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(revenue);
    layout->addWidget(bookings);
    layout->addStretch();
}

} // namespace

BRISQ_GALLERY_SCENE(statsTrendCards, "stats-trend-cards", 760, 700, trendCards);

BRISQ_GALLERY_SCREEN(statsPage, "stats-page", [](QWidget *w) {
    auto *page = new app::StatisticsPage;
    const Cards cards = sampleCards();
    page->showCards(QStringLiteral("owner"), QString(), cards.revenue, cards.bookings);
    fill(w, page);
});

BRISQ_GALLERY_SCREEN(statsRevenueDetail, "stats-revenue-detail", [](QWidget *w) {
    auto *screen = new app::RevenueDetailScreen(detailArgs(), sampleRows());
    fill(w, screen);
    screen->chart()->setHovered(app::charts::ChartHit{3, 0});
});

BRISQ_GALLERY_SCREEN(statsRevenueSheet, "stats-revenue-sheet", [](QWidget *w) {
    // Since New Year: month buckets; the sheet lists April's days.
    app::StatsDetailArgs args = detailArgs();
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

BRISQ_GALLERY_SCREEN(statsBasketEmpty, "stats-basket-forecast-empty", [](QWidget *w) {
    app::StatsDetailArgs args = detailArgs();
    args.isForecast = true;
    fill(w, new app::PanierMoyenDetailScreen(args, PeriodAppointments()));
});
