// The no-show detail (breakdowns and list), the occupation detail (rate, month heat map with
// every step, legend) and the top days, hours and services, over a fixed fortnight of sample
// appointments; the no-show detail of a period without no-shows.
#include "apps/pro/screens/stats/NoShowDetailScreen.h"
#include "apps/pro/screens/stats/OccupationDetailScreen.h"
#include "apps/pro/screens/stats/TopRankingScreen.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QTimeZone>
#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::shared;

namespace {

const QTimeZone kZone("America/Costa_Rica");

DateTimeRange fortnight()
{
    return {QDateTime(QDate(2030, 4, 1), QTime(0, 0), kZone),
            QDateTime(QDate(2030, 4, 14), QTime(0, 0), kZone)};
}

app::StatsDetailArgs detailArgs(bool forecast = false)
{
    return {fortnight(), QStringLiteral("owner"), QString(), forecast};
}

// Appointments of the fortnight: services, clients, hours and statuses by a fixed rule.
PeriodAppointments sampleRows()
{
    static const QStringList statuses{"confirmed", "confirmed", "no_show", "completed",
                                      "cancelled", "confirmed", "confirmed", "no_show"};
    static const QStringList services{"Coupe femme", "Brushing", "Coloration", "Barbe", ""};
    static const QStringList clients{"Awa Koné", "María Solís", "", "Inès Traoré", "Luis Mora"};
    PeriodAppointments read;
    read.zone = kZone;
    int n = 0;
    for (int day = 0; day < 14; ++day) {
        const int count = 1 + (day * 5) % 6;
        for (int i = 0; i < count; ++i, ++n) {
            const QDateTime start(QDate(2030, 4, 1).addDays(day), QTime(9 + (i * 3 + day) % 9, 30), kZone);
            QVariantMap row{{"id", QString::number(n)},
                            {"appointment_date", start.toUTC().toString(Qt::ISODate)},
                            {"status", statuses.at(n % statuses.size())},
                            {"duration", 45 + (n % 4) * 30}};
            if (const QString service = services.at(n % services.size()); !service.isEmpty())
                row.insert("service_name", service);
            if (const QString client = clients.at((n / 2) % clients.size()); !client.isEmpty())
                row.insert("client_name", client);
            read.rows.append(row);
        }
    }
    return read;
}

// The days of April with minutes on each side of every heat threshold.
PeriodOccupation sampleOccupation()
{
    static const QList<int> minutes{0, 45, 89, 90, 150, 180, 240, 300, 420, 479, 480, 620, 95, 0};
    PeriodOccupation occupation;
    int total = 0;
    for (int day = 0; day < minutes.size(); ++day) {
        if (minutes.at(day) > 0)
            occupation.figures.byDay.insert(QDate(2030, 4, 1).addDays(day), minutes.at(day));
        total += std::min(minutes.at(day), 540);
    }
    occupation.figures.occupiedMinutes = total;
    occupation.figures.availableMinutes = 2 * 12 * 540;
    occupation.figures.rate = total * 100.0 / occupation.figures.availableMinutes;
    return occupation;
}

void fill(QWidget *window, QWidget *page)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

BRISQ_GALLERY_SCREEN(statsNoShowDetail, "stats-noshow-detail", [](QWidget *w) {
    fill(w, new app::NoShowDetailScreen(detailArgs(), sampleRows()));
});

BRISQ_GALLERY_SCREEN(statsNoShowEmpty, "stats-noshow-empty", [](QWidget *w) {
    PeriodAppointments read = sampleRows();
    read.rows.removeIf([](const QVariant &row) { return row.toMap().value("status") == "no_show"; });
    fill(w, new app::NoShowDetailScreen(detailArgs(), read));
});

BRISQ_GALLERY_SCREEN(statsOccupationDetail, "stats-occupation-detail", [](QWidget *w) {
    fill(w, new app::OccupationDetailScreen(detailArgs(), sampleOccupation()));
});

BRISQ_GALLERY_SCREEN(statsTopDays, "stats-top-days", [](QWidget *w) {
    fill(w, new app::TopRankingScreen(app::TopRanking::Days, detailArgs(), sampleRows()));
});

BRISQ_GALLERY_SCREEN(statsTopHours, "stats-top-hours-forecast", [](QWidget *w) {
    fill(w, new app::TopRankingScreen(app::TopRanking::Hours, detailArgs(true), sampleRows()));
});

BRISQ_GALLERY_SCREEN(statsTopServices, "stats-top-services", [](QWidget *w) {
    fill(w, new app::TopRankingScreen(app::TopRanking::Services, detailArgs(), sampleRows()));
});
