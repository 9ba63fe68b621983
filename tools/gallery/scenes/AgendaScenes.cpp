// The agenda: the hour grid on hand-made blocks, and the week page with its filters, as an
// owner sees a busy week (overlaps, a cancellation, a closed day, the selected appointment).
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/calendar/AgendaWeekView.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::app;

namespace {

const QDate kMonday(2026, 12, 14);

DuruvavEventTone sage()
{
    const auto &c = AppThemeColors::of();
    return {c.accentWash, c.accent, c.textPrimary, c.textSecondary};
}

DuruvavGridEvent block(QDate day, int hour, int minute, int minutes, const char *client,
                       const char *service, std::optional<QString> badge = std::nullopt)
{
    DuruvavGridEvent e;
    e.start = QDateTime(day, QTime(hour, minute));
    e.durationMinutes = minutes;
    e.timeLabel = e.start.toString(QStringLiteral("HH:mm"));
    e.title = QString::fromUtf8(client);
    e.subtitle = QString::fromUtf8(service);
    e.badge = std::move(badge);
    e.tone = sage();
    e.onTap = [] {};
    return e;
}

QMap<QDate, QList<DuruvavGridEvent>> busyWeek()
{
    QMap<QDate, QList<DuruvavGridEvent>> week;
    week[kMonday] = {block(kMonday, 9, 0, 60, "Awa Koné", "Tresses"),
                     block(kMonday, 9, 30, 60, "Fanta Traoré", "Coupe"),
                     block(kMonday, 10, 0, 45, "Mariam Diallo", "Brushing"),
                     block(kMonday, 14, 0, 90, "Aïcha Bamba", "Coloration")};
    week[kMonday.addDays(1)] = {block(kMonday.addDays(1), 11, 0, 30, "Koffi N'Guessan", "Barbe")};
    DuruvavGridEvent cancelled =
        block(kMonday.addDays(2), 10, 0, 60, "Salimata Ouattara", "Manucure", pickText(QStringLiteral("Annulé"), QStringLiteral("Cancelada")));
    cancelled.tone = DuruvavEventTone::neutral();
    DuruvavGridEvent selected = block(kMonday.addDays(2), 15, 30, 60, "Adjoua Yao", "Soin visage");
    selected.selected = true;
    week[kMonday.addDays(2)] = {cancelled, selected};
    DuruvavGridEvent pause = block(kMonday.addDays(3), 12, 0, 120, "Indisponible", "Pause déjeuner");
    pause.tone = DuruvavEventTone::neutral();
    pause.onTap = nullptr;
    week[kMonday.addDays(3)] = {pause, block(kMonday.addDays(3), 16, 0, 20, "Yao Kouassi", "Coupe")};
    week[kMonday.addDays(4)] = {
        block(kMonday.addDays(4), 8, 0, 240, "Nadia Touré", "Lissage", pickText(QStringLiteral("En attente"), QStringLiteral("Pendiente")))};
    return week;
}

QList<QDate> weekDays()
{
    QList<QDate> days;
    for (int i = 0; i < 7; ++i)
        days.append(kMonday.addDays(i));
    return days;
}

void grid(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    const QMap<QDate, QList<DuruvavGridEvent>> week = busyWeek();
    layout->addWidget(new DuruvavTimeGrid({
        .days = weekDays(),
        .startHour = 8,
        .endHour = 19,
        .weekdayLabel = [](QDate d) { return AppLocalizationsX::formatDate(d, QStringLiteral("EEE")); },
        .dayLabel = [](QDate d) { return QString::number(d.day()); },
        .isClosed = [](QDate d) { return d.dayOfWeek() == 7; },
        .isToday = [](QDate d) { return d == kMonday; },
        .isSelected = [](QDate d) { return d == kMonday.addDays(2); },
        .eventsFor = [week](QDate d) { return week.value(d); },
        .onDayTap = [](QDate) {},
        .closedLabel = pickText(QStringLiteral("Fermé"), QStringLiteral("Cerrado")),
    }));
}

AgendaWeekState weekState(bool failed)
{
    AgendaWeekState s;
    s.days = weekDays();
    s.today = kMonday;
    s.selectedDay = kMonday.addDays(2);
    s.title = AppLocalizationsX::formatDate(kMonday, QStringLiteral("d MMMM")) + QStringLiteral(" – ") +
              AppLocalizationsX::formatDate(kMonday.addDays(6), QStringLiteral("d MMMM y"));
    s.providers = {{"0", pickText(QStringLiteral("Toute l'équipe"), QStringLiteral("Todo el equipo"))},
                   {"1", pickText(QStringLiteral("Moi"), QStringLiteral("Yo"))},
                   {"2", QStringLiteral("Fanta Traoré")}, {"3", QStringLiteral("Koffi N'Guessan")}};
    s.selectedProvider = QStringLiteral("0");
    s.services = {{"", pickText(QStringLiteral("Tous les services"), QStringLiteral("Todos los servicios"))}, {"a", QStringLiteral("Coupe")},
                  {"b", QStringLiteral("Tresses")}, {"c", QStringLiteral("Coloration")}};
    s.blocks = busyWeek();
    s.closedDays = {kMonday.addDays(6)};
    s.startHour = 8;
    s.endHour = 20;
    s.loadFailed = failed;
    return s;
}

void page(QWidget *window, bool failed)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new AgendaWeekView({.onShift = [](int) {},
                                     .onDayTap = [](QDate) {},
                                     .onProvider = [](QString) {},
                                     .onService = [](QString) {},
                                     .onRetry = [] {},
                                     .onNewAppointment = {}},
                                    window);
    view->render(weekState(failed));
    layout->addWidget(view);
}

} // namespace

BRISQ_GALLERY_SCENE(agendaGrid, "agenda-hour-grid", 1000, 760, grid);
BRISQ_GALLERY_SCREEN(agendaWeek, "agenda-week", [](QWidget *w) { page(w, false); });
BRISQ_GALLERY_SCREEN(agendaWeekFailed, "agenda-week-failed", [](QWidget *w) { page(w, true); });
