// The Today section on a fixed Monday morning (the three alerts, the next appointment with its
// client's visits, the day's figures and rows, one of them waiting for a deposit decision), the
// same day once over, a day without appointments before the salon opens, and the lists it
// opens: the deposit proofs to validate, the promotional
// discounts with their savings and workers, and the lost appointments with their reasons.
#include "apps/pro/screens/today/CancelledAppointmentsScreen.h"
#include "apps/pro/screens/today/PeriodAppointmentsScreen.h"
#include "apps/pro/screens/today/TodayScreen.h"
#include "shared_lib/constants/StatsKeys.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QTimeZone>
#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::shared;

namespace {

const QTimeZone kZone("America/Costa_Rica");
// 8 April 2030 is the Monday after the fortnight used by the stats scenes.
const QDate kDay(2030, 4, 8);

// Returns the local time on kDay, moved back daysBack days, as a UTC ISO string. For example,
// at(15, 0, 2) is 15:00 on 6 April in kZone.
QString at(int hour, int minute, int daysBack = 0)
{
    return QDateTime(kDay.addDays(-daysBack), QTime(hour, minute), kZone).toUTC().toString(Qt::ISODate);
}

// Each row defaults to confirmed, is assigned to "owner", and derives its client id from the row
// id, e.g. "c-a1".
QVariantMap row(const QString &id, const QString &start, const QString &client,
                const QString &service, double price, int minutes)
{
    return {{"id", id},
            {"appointment_date", start},
            {"client_id", "c-" + id},
            {"client_name", client},
            {"service_name", service},
            {"price", price},
            {"duration", minutes},
            {"employee_id", "owner"},
            {"status", "confirmed"}};
}

// The five rows are returned in start order 08:30, 10:30, 11:00, 14:00, 16:30. a3's deposit is
// submitted and awaiting a decision, a2's is already confirmed.
QVariantList dayRows()
{
    QVariantMap proof = row("a3", at(11, 0), "Mariam Koné", "Tresses collées", 18000, 120);
    proof.insert("prepayment_required", true);
    proof.insert("prepayment_status", "submitted");
    QVariantMap next = row("a2", at(10, 30), "Aïcha Diallo", "Coupe et brushing", 15000, 60);
    next.insert("prepayment_status", "confirmed");
    return {row("a1", at(8, 30), "Fatou Bamba", "Manucure", 8000, 45), next, proof,
            row("a4", at(14, 0), "Grace N'Guessan", "Soin du visage", 22000, 75),
            row("a5", at(16, 30), "Inès Touré", "Pédicure", 9000, 50)};
}

app::TodayView todayView(bool dayOver)
{
    app::TodayView view;
    view.role = {true, QStringLiteral("owner"), QStringLiteral("owner"), QStringLiteral("owner")};
    view.firstName = QStringLiteral("Ana");
    view.day.appointments = dayRows();
    view.day.zone = kZone;
    // 10:05 falls between a1 and a2, while 18:40 comes after the last row ends.
    view.now = QDateTime(kDay, dayOver ? QTime(18, 40) : QTime(10, 5), kZone);
    if (!dayOver) {
        // At 10:05 the next appointment is a2 at 10:30, index 1, because a1 has already started.
        // The day-over view sets no next appointment.
        view.day.next = view.day.appointments.at(1).toMap();
        view.day.nextVisitCount = 7;
    }
    // The figures agree with the rows: five appointments, and 8000 + 15000 + 18000 + 22000 + 9000
    // = 72000.
    view.day.stats = {{QString(stats::key::appointmentCount), 5},
                      {QString(stats::key::revenue), 72000},
                      {QString(stats::key::tauxOccupation), 64}};
    // Alert counts and flags change with the time of day: the morning has two deposits, four
    // clients to reactivate and a missing position.
    view.depositsToValidate = dayOver ? 1 : 2;
    view.toReactivate = dayOver ? 0 : 4;
    view.positionMissing = !dayOver;
    return view;
}

void fill(QWidget *window, QWidget *page)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

app::TodayScreen *today(bool dayOver)
{
    auto *screen = new app::TodayScreen;
    screen->present(todayView(dayOver));
    // Only these two views show an unread count; the view before opening shows none.
    screen->setUnreadCount(3);
    return screen;
}

// Early morning, nothing booked yet: the salon opens at 09:00.
app::TodayScreen *beforeOpening()
{
    // Starting from the day-over view leaves next unset, nothing to reactivate and no missing
    // position. The steps below then empty the day and move the clock to 07:30.
    app::TodayView view = todayView(true);
    view.day.appointments.clear();
    view.day.stats = {};
    view.now = QDateTime(kDay, QTime(7, 30), kZone);
    view.depositsToValidate = 0;
    auto *screen = new app::TodayScreen;
    screen->present(view);
    return screen;
}

app::PeriodListArgs listArgs(shared::PeriodListMode mode, const QString &filter)
{
    // The list covers the thirty days before kDay and ends at midnight starting kDay, while
    // dayRows are dated on kDay itself.
    return {{QDateTime(kDay.addDays(-30), QTime(0, 0), kZone), QDateTime(kDay, QTime(0, 0), kZone)},
            {true, QStringLiteral("owner"), QStringLiteral("owner"), QStringLiteral("owner")},
            filter,
            mode};
}

QVariantList discountRows()
{
    // d1 has only a percentage. d2 also has an original price, 15000, from which a 20% cut gives
    // its 12000 price. d2 belongs to "s1", which has no entry in the name map passed to present.
    QVariantMap percent = row("d1", at(15, 0, 2), "Fatou Bamba", "Manucure", 8000, 45);
    percent.insert("discount_percent", 20);
    QVariantMap kept = row("d2", at(9, 30, 6), "Aïcha Diallo", "Coupe et brushing", 12000, 60);
    kept.insert("discount_percent", 20);
    kept.insert("original_price", 15000);
    kept.insert("employee_id", "s1");
    return {percent, kept};
}

QVariantList lostRows()
{
    QVariantMap rejected = row("l1", at(9, 0, 1), "Mariam Koné", "Tresses collées", 18000, 120);
    rejected.insert("status", "cancelled");
    rejected.insert("cancel_reason", "prepayment_rejected");
    QVariantMap byPro = row("l2", at(11, 0, 3), "Inès Touré", "Pédicure", 9000, 50);
    byPro.insert("status", "cancelled");
    byPro.insert("cancel_reason", "pro");
    // l3 has no client name, no service name and no cancel reason.
    QVariantMap byClient = row("l3", at(15, 30, 5), QString(), QString(), 9000, 50);
    byClient.insert("status", "cancelled");
    return {rejected, byPro, byClient};
}

} // namespace

BRISQ_GALLERY_SCREEN(today, "today", [](QWidget *w) { fill(w, today(false)); });

BRISQ_GALLERY_SCREEN(todayDayOver, "today-day-over", [](QWidget *w) { fill(w, today(true)); });

BRISQ_GALLERY_SCREEN(todayNotStarted, "today-not-started",
                     [](QWidget *w) { fill(w, beforeOpening()); });

BRISQ_GALLERY_SCREEN(todayDeposits, "today-deposits-to-validate", [](QWidget *w) {
    // Designated initializers set a single flag of PeriodListMode and leave the others at their
    // defaults.
    auto *screen = new app::PeriodAppointmentsScreen(listArgs({.depositsToValidate = true}, QString()));
    screen->present(dayRows(), {{QStringLiteral("owner"), QStringLiteral("Ana Mora")}});
    fill(w, screen);
});

BRISQ_GALLERY_SCREEN(todayDiscounts, "today-discount-list", [](QWidget *w) {
    auto *screen = new app::PeriodAppointmentsScreen(listArgs({.discountOnly = true}, QString()));
    screen->present(discountRows(), {{QStringLiteral("owner"), QStringLiteral("Ana Mora")}});
    fill(w, screen);
});

BRISQ_GALLERY_SCREEN(todayLost, "today-lost-appointments", [](QWidget *w) {
    auto *screen = new app::CancelledAppointmentsScreen(
        {listArgs({}, QString()).range, listArgs({}, QString()).viewer, QString()});
    // No name map is passed here.
    screen->present(lostRows(), {});
    fill(w, screen);
});
