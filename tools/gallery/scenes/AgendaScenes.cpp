// The agenda: the hour grid on hand-made blocks; the desktop agenda (day, week, month, the
// selected appointment, a failed load); the compact views (month, two weeks and a week, each
// wider than high and taller than wide, and while loading), as an owner sees a busy week.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/calendar/AgendaCompactView.h"
#include "apps/pro/screens/calendar/AgendaDesktopView.h"
#include "apps/pro/screens/calendar/AgendaRules.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::app;

namespace {

using View = CalendarController::View;
using Format = DuruvavMonthCalendar::Format;

const QDate kMonday(2026, 12, 14);
const QDate kWednesday = kMonday.addDays(2);

QVariantMap appointment(const char *id, QDate day, int hour, int minute, int minutes,
                        const char *client, const char *service, const char *employee,
                        QVariantMap more = {})
{
    QVariantMap row{{"id", id},
                    {"appointment_date",
                     QDateTime(day, QTime(hour, minute)).toUTC().toString(Qt::ISODateWithMs)},
                    {"duration", minutes},
                    {"client_name", QString::fromUtf8(client)},
                    {"service_name", QString::fromUtf8(service)},
                    {"service_id", QString::fromUtf8(service)},
                    {"employee_id", employee},
                    {"status", "confirmed"},
                    {"price", 15000}};
    row.insert(more);
    return row;
}

QMap<QDate, QVariantList> busyWeek()
{
    QMap<QDate, QVariantList> week;
    week[kMonday] = {appointment("a1", kMonday, 9, 0, 60, "Awa Koné", "Tresses", "me"),
                     appointment("a2", kMonday, 9, 30, 60, "Fanta Traoré", "Coupe", "s1"),
                     appointment("a3", kMonday, 10, 0, 45, "Mariam Diallo", "Brushing", "s2"),
                     appointment("a4", kMonday, 14, 0, 90, "Aïcha Bamba", "Coloration", "me",
                                 {{"is_loyalty_reward", true}})};
    week[kMonday.addDays(1)] = {
        appointment("a5", kMonday.addDays(1), 11, 0, 30, "Koffi N'Guessan", "Barbe", "s1")};
    week[kWednesday] = {
        appointment("a6", kWednesday, 9, 0, 60, "Salimata Ouattara", "Manucure", "me",
                    {{"status", "cancelled"}}),
        appointment("a7", kWednesday, 10, 30, 60, "Adjoua Yao", "Soin visage", "me",
                    {{"prepayment_status", "confirmed"},
                     {"prepayment_amount", 5000}}),
        appointment("a8", kWednesday, 14, 0, 90, "Nadia Touré", "Atelier tresses", "s1",
                    {{"service_id", "group"}}),
        appointment("a9", kWednesday, 14, 0, 90, "Grace Aka", "Atelier tresses", "s1",
                    {{"service_id", "group"}}),
        appointment("a10", kWednesday, 14, 0, 90, "Inès Kacou", "Atelier tresses", "s1",
                    {{"service_id", "group"}, {"status", "cancelled"}}),
        appointment("a11", kWednesday, 17, 0, 45, "Yao Kouassi", "Coupe", "s2",
                    {{"status", "pending"}, {"price_pending", true}})};
    week[kMonday.addDays(4)] = {
        appointment("a12", kMonday.addDays(4), 8, 0, 240, "Nadia Touré", "Lissage", "s1",
                    {{"status", "pending"}})};
    return week;
}

agenda::Viewer owner()
{
    return {.userId = "me",
            .isOwner = true,
            .providers = {{ProviderFilter{}, {}, {}},
                          {{ProviderFilter::Kind::Me, {}}, {}, {}},
                          {ProviderFilter::person("s1"), QStringLiteral("Fanta Traoré"), "employee"},
                          {ProviderFilter::person("s2"), QStringLiteral("Koffi N'Guessan"), "employee"}},
            .zone = std::nullopt};
}

const QVariantList kLunchBreak{QVariantMap{{"type", "recurring"},
                                           {"days", QVariantList{"thursday"}},
                                           {"start_time", "12:00"},
                                           {"end_time", "14:00"}}};

CalendarPageState calendarOf(Format format)
{
    CalendarPageState page;
    page.focused = kWednesday;
    page.selected = kWednesday;
    page.today = kMonday;
    page.format = format;
    const QMap<QDate, QVariantList> week = busyWeek();
    for (auto it = week.cbegin(); it != week.cend(); ++it)
        page.markers.insert(it.key(), int(it.value().size()));
    page.markers.insert(QDate(2026, 12, 3), 2);
    page.markers.insert(QDate(2026, 12, 22), 5);
    page.unavailable = {QDate(2026, 12, 25)};
    return page;
}

DayListState listOf(bool loading)
{
    DayListState list;
    list.day = kWednesday;
    list.appointments = busyWeek().value(kWednesday);
    list.loading = loading;
    list.viewer = owner();
    list.unread = {{"a7", 2}};
    list.now = QDateTime(kWednesday, QTime(10, 0));
    return list;
}

AgendaActions noActions(bool offersAll)
{
    AgendaActions actions{
        .onShift = [](int) {},
        .onToday = [] {},
        .onView = [](View) {},
        .onDayTap = [](QDate) {},
        .onPage = [](QDate) {},
        .onFormat = [](Format) {},
        .onProvider = [](ProviderFilter) {},
        .onProviderChip = [](QString) {},
        .onService = [](QString) {},
        .onOpen = [](QVariantMap) {},
        .onCloseDetail = [] {},
        .onOpenDetail = [] {},
        .onRetry = [] {},
        .onNewAppointment = {},
        .onShare = {},
        .onHelp = [] {},
    };
    if (offersAll)
        actions.onNewAppointment = [] {};
    return actions;
}

AgendaDesktopState desktopOf(View view, bool selected, bool failed)
{
    AgendaDesktopState s;
    s.view = view;
    const AgendaDays days = CalendarController::daysOf(view, kWednesday, kWednesday);
    s.rangeTitle = agenda::rangeTitle(view, days);
    s.today = kMonday;
    s.selectedDay = kWednesday;
    s.loadFailed = failed;
    s.mayAdd = true;
    const QMap<QDate, QVariantList> week = busyWeek();
    const QString selectedId = selected ? QStringLiteral("a7") : QString();
    QList<QVariantList> shown;
    for (QDate day = days.first; day < days.end && view != View::Month; day = day.addDays(1)) {
        s.days.append(day);
        shown.append(week.value(day));
        const QVariantList rules = day.dayOfWeek() == 4 ? kLunchBreak : QVariantList();
        s.blocks.insert(day, agenda::gridBlocksOf(day, week.value(day), rules, owner(), selectedId,
                                                  [](const QVariantMap &) {}));
    }
    s.closedDays = {kMonday.addDays(6)};
    std::tie(s.startHour, s.endHour) = agenda::gridHours(shown, std::nullopt);
    s.calendar = calendarOf(Format::Month);
    s.list = listOf(false);
    s.legend = {owner().providers, ProviderFilter{}, true};
    if (selected)
        s.detail = AgendaDetailState{week.value(kWednesday).at(1).toMap(), QStringLiteral("Moi"), 2,
                                      {PrivateNoteState::Kind::Read,
                                       QStringLiteral("Préfère l'huile d'argan.")}};
    return s;
}

void grid(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    const AgendaDesktopState week = desktopOf(View::Week, true, false);
    layout->addWidget(new DuruvavTimeGrid({
        .days = week.days,
        .startHour = week.startHour,
        .endHour = week.endHour,
        .weekdayLabel = agenda::weekdayLabel,
        .dayLabel = [](QDate d) { return QString::number(d.day()); },
        .isClosed = [](QDate d) { return d.dayOfWeek() == 7; },
        .isToday = [](QDate d) { return d == kMonday; },
        .isSelected = [](QDate d) { return d == kWednesday; },
        .eventsFor = [blocks = week.blocks](QDate d) { return blocks.value(d); },
        .onDayTap = [](QDate) {},
        .closedLabel = pickText(QStringLiteral("Fermé"), QStringLiteral("Cerrado")),
    }));
}

void desktop(QWidget *window, View view, bool selected, bool failed)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new AgendaDesktopView(noActions(true), window);
    page->render(desktopOf(view, selected, failed));
    layout->addWidget(page);
}

void compact(QWidget *window, Format format, bool loading)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new AgendaCompactView(noActions(true), window);
    AgendaCompactState s;
    s.calendar = calendarOf(format);
    s.list = listOf(loading);
    s.providers = {{"0", pickText(QStringLiteral("Tous"), QStringLiteral("Todos"))},
                   {"1", pickText(QStringLiteral("Moi"), QStringLiteral("Yo"))},
                   {"2", QStringLiteral("Fanta Traoré")},
                   {"3", QStringLiteral("Koffi N'Guessan")}};
    s.selectedProvider = QStringLiteral("0");
    s.services = {{"", pickText(QStringLiteral("Tous"), QStringLiteral("Todos"))},
                  {"a", QStringLiteral("Coupe")},
                  {"b", QStringLiteral("Tresses")},
                  {"c", QStringLiteral("Coloration")}};
    s.mayAdd = true;
    page->render(s);
    layout->addWidget(page);
}

} // namespace

BRISQ_GALLERY_SCENE(agendaGrid, "agenda-hour-grid", 1000, 760, grid);
BRISQ_GALLERY_SCENE(agendaDay, "agenda-desktop-day", 1200, 860,
                    [](QWidget *w) { desktop(w, View::Day, false, false); });
BRISQ_GALLERY_SCENE(agendaWeek, "agenda-desktop-week", 1200, 860,
                    [](QWidget *w) { desktop(w, View::Week, false, false); });
BRISQ_GALLERY_SCENE(agendaWeekSelected, "agenda-desktop-week-selected", 1200, 860,
                    [](QWidget *w) { desktop(w, View::Week, true, false); });
// The room beside the workspace's sidebar in a window 900 pixels wide, and low.
BRISQ_GALLERY_SCENE(agendaWeekNarrow, "agenda-desktop-week-narrow", 663, 420,
                    [](QWidget *w) { desktop(w, View::Week, false, false); });
BRISQ_GALLERY_SCENE(agendaMonthNarrow, "agenda-desktop-month-narrow", 663, 420,
                    [](QWidget *w) { desktop(w, View::Month, false, false); });
BRISQ_GALLERY_SCENE(agendaMonth, "agenda-desktop-month", 1200, 860,
                    [](QWidget *w) { desktop(w, View::Month, false, false); });
BRISQ_GALLERY_SCENE(agendaFailed, "agenda-desktop-failed", 1200, 860,
                    [](QWidget *w) { desktop(w, View::Week, false, true); });
BRISQ_GALLERY_SCREEN(agendaCompactMonth, "agenda-compact-month",
                     [](QWidget *w) { compact(w, Format::Month, false); });
BRISQ_GALLERY_SCREEN(agendaCompactTwoWeeks, "agenda-compact-two-weeks",
                     [](QWidget *w) { compact(w, Format::TwoWeeks, false); });
BRISQ_GALLERY_SCREEN(agendaCompactWeek, "agenda-compact-week",
                     [](QWidget *w) { compact(w, Format::Week, false); });
BRISQ_GALLERY_SCREEN(agendaCompactLoading, "agenda-compact-loading",
                     [](QWidget *w) { compact(w, Format::Week, true); });
