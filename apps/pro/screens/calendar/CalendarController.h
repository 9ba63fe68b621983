#pragma once

// The agenda's state, shared by its views: who the signed-in professional is in the salon and
// the salon's time zone (the agenda's days and hours are the salon's, whatever the machine's
// zone), the shown range (selected day, focused day, view, or the page of the compact month
// calendar), the provider and service filters, the
// appointments of the loaded range grouped by local day (while the month calendar shows, only
// the selected day's, with how many each day of the range holds for its markers), the
// unavailability rules, the unread client messages per appointment, and whether a load runs or
// failed. Views read it and call its setters; `changed()` tells them to render again.
//
// Loads are not serialised, but only the latest one decides: an answer that arrives after a
// newer load started (a quick range or filter change) is dropped. The appointments are read for
// the viewer, so the agenda service applies the overdue-deposit rule to them
// (OverdueDepositCancels); the agenda writes nothing itself.
//
//   auto *agenda = new CalendarController({}, this);
//   connect(agenda, &CalendarController::changed, this, &AgendaPage::render);
//   agenda->start();
#include "apps/pro/widgets/duruvav/DuruvavMonthCalendar.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/services/AgendaService.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::app {

// The days a view covers: from `first` up to `end`, excluded.
struct AgendaDays {
    QDate first;
    QDate end;

    // The smallest run of days holding both.
    AgendaDays united(const AgendaDays &other) const
    {
        return {std::min(first, other.first), std::max(end, other.end)};
    }

    bool contains(const AgendaDays &other) const
    {
        return first <= other.first && other.end <= end;
    }
    bool operator==(const AgendaDays &) const = default;
};

// Whose appointments are loaded: everybody's, the signed-in professional's, or one person's.
struct ProviderFilter {
    enum class Kind { All, Me, Person };
    Kind kind = Kind::All;
    QString personId; // with Person

    static ProviderFilter person(const QString &id) { return {Kind::Person, id}; }
    bool operator==(const ProviderFilter &) const = default;
};

// A choice of the provider filter: the whole salon, the signed-in professional, then one per
// other person serving in the salon (for a member, the salon's owner first).
struct ProviderChoice {
    ProviderFilter filter;
    QString fullName; // empty for the first two
    QString role;     // the person's role ("employee" when the row has none)
    bool operator==(const ProviderChoice &) const = default;
};

// What the agenda is opened on.
struct CalendarOptions {
    std::optional<QDate> initialDate; // the day to select; today without one
    QString initialAppointmentId;     // opened once the first load is done, when on that day
    backend::SupabaseClient *client = nullptr; // nullptr: the process's client
};

class CalendarController : public QObject {
    Q_OBJECT
public:
    enum class View { Day, Week, Month };

    explicit CalendarController(CalendarOptions options = {}, QObject *parent = nullptr);

    // The start sequence: role, staff, services, unavailability rules, then the appointments
    // of the shown range; from then on the agenda also reloads on return to the foreground.
    // The chat badges follow new client messages from here on. A part of the staff, services
    // and rules that could not be read is read again by the next reload (the retry); a change
    // of the salon's set-up made in this process (SalonSetupChanges) reads its part again.
    void start();

    // Who the signed-in professional is; known once the role was read.
    bool roleKnown() const { return m_role.has_value(); }
    shared::RoleInfo role() const { return m_role.value_or(shared::RoleInfo{}); }
    bool isOwner() const { return m_role && m_role->isOwner; }
    // The owner and the employees see every provider's appointments and the provider filter;
    // a collaborator only its own.
    bool seesWholeSalon() const;

    // The salon's zone, once the role was read (none: the machine's zone), the salon's wall
    // clock at an instant, and the salon's today.
    std::optional<QTimeZone> salonZone() const { return m_zone; }
    QDateTime atSalon(const QDateTime &instant) const;
    QDateTime startOfSalonDay(QDate day) const;
    QDate today() const;

    // What is shown.
    QDate focusedDay() const { return m_focusedDay; }
    QDate selectedDay() const { return m_selectedDay; }
    View view() const { return m_view; }
    // The days of the view: the selected day; its week, Monday first; or the focused day's
    // month. Calendar days, so a week with a clock change still ends at Sunday's midnight.
    // While the compact month calendar is shown: the focused day's month and the days of the
    // calendar's page (a week or two weeks may reach into the next month).
    AgendaDays agendaDays() const;
    static AgendaDays daysOf(View view, QDate selected, QDate focused);
    // The day selected after a step of the view from `base`: a day, seven days, or the first
    // of the month `delta` months on (31 January + 1 month is 1 February).
    static QDate shiftedDay(View view, QDate base, int delta);

    // Selects the day (also focused) and loads when the view's days are not loaded yet.
    void selectDay(QDate day);
    void setView(View view);
    // One step of the view back (-1) or on (+1), or back to today; both load what they show.
    void shift(int delta);
    void goToday();
    // The month calendar: the format the compact views show it in, the page it is shown as
    // (none: no calendar on screen), and its focused day as the pro turns pages. Each loads
    // when the days shown are not loaded yet.
    using CalendarFormat = DuruvavMonthCalendar::Format;
    CalendarFormat calendarFormat() const { return m_calendarFormat; }
    void setCalendarFormat(CalendarFormat format);
    void showCalendarAs(std::optional<CalendarFormat> format);
    void setFocusedDay(QDate day);

    // Selects the day of the appointment's start in the salon's zone; once that day is loaded
    // (now, or when the load under way ends), openAppointmentWanted() follows when the
    // appointment is there.
    void openAppointmentAt(const QDateTime &start, const QString &appointmentId);

    // Filters: changing one reloads the appointments. A new provider clears the service filter
    // and offers the services that person performs: none while they are read, and none when
    // they could not be read (the next reload reads them again).
    ProviderFilter providerFilter() const { return m_providerFilter; }
    QString serviceFilter() const { return m_serviceFilter; } // empty: every service
    void setProviderFilter(ProviderFilter filter);
    void setServiceFilter(const QString &serviceId);
    QList<ProviderChoice> providers() const { return m_providers; }
    QVariantList services() const { return m_services; }
    QVariantList filterServices() const { return m_filterServices; }
    int minServiceDuration() const { return m_minServiceDuration; }

    // The loaded appointments (legacy maps) of rowDays(), keyed by the local day of their
    // start, each day in start order.
    const QMap<QDate, QVariantList> &events() const { return m_events; }
    QVariantList eventsOn(QDate day) const { return m_events.value(day); }
    // The days whose rows a load reads: the selected day while the month calendar shows (its
    // list is all that shows rows; the calendar's markers are counts), else the view's days.
    AgendaDays rowDays() const;
    // How many appointments the day holds, for a day of the loaded range (0 elsewhere).
    int appointmentCountOn(QDate day) const { return m_dayCounts.value(day); }
    // The days whose counts are known; their rows are those of rowDays() as it was loaded.
    std::optional<AgendaDays> loadedDays() const { return m_loadedDays; }
    bool isLoading() const { return m_loading; }
    // The last load could not reach the backend, or the salon could not be resolved, or a
    // load of other days or filters failed: the views offer a retry instead of old data.
    bool loadFailed() const { return m_loadFailed; }
    // Unread client messages of the appointments whose badges can show: those of badgeDays().
    const QMap<QString, int> &unreadByAppointment() const { return m_unread; }
    // The days whose cards carry chat badges: the selected day under a month calendar (its
    // list), else the days of the hour grid (its side panel). Counted after each load and
    // whenever these days change within the loaded range.
    AgendaDays badgeDays() const;
    // A count of the badges is under way.
    bool countingBadges() const { return m_badgesCountedGeneration != m_badgeGeneration; }

    // The unavailability rules on a day: the signed-in professional's own, and for a member
    // the salon's closures too.
    QVariantList unavailabilityRulesOn(QDate day) const;
    // Closed whole by a rule: the day cannot be picked nor booked. A timed rule only blocks
    // its hours.
    bool isClosedAllDay(QDate day) const;

    // Loads what the view shows; the others load a range or the month of a day.
    QCoro::Task<void> reload();
    QCoro::Task<void> loadDays(AgendaDays days);
    // reload() with nobody waiting (a retry, a sheet that closed).
    void reloadDetached();

    // The application came back to the foreground (or left it).
    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void changed();
    // The appointment asked for (at creation, or by openAppointmentAt), found on the selected
    // day once it was loaded.
    void openAppointmentWanted(const QVariantMap &appointment);
    void roleSettled();
    // The start sequence has loaded the first range (not emitted when the role cannot be read).
    void started();

private:
    QCoro::Task<void> startSequence();
    QCoro::Task<bool> ensureRole();
    QCoro::Task<std::optional<shared::RoleInfo>> resolvedRole();
    void settle(const shared::RoleInfo &role, const std::optional<QTimeZone> &zone);
    // The agenda's side data, each part read on its own; a part whose read fails stays stale.
    // FilterServices: those the service filter offers for the chosen provider.
    enum SidePart { Providers = 1, Services = 2, Rules = 4, FilterServices = 8 };
    void markStale(int parts);
    QCoro::Task<void> loadStaleSideData();
    QCoro::Task<bool> loadProviders();
    QCoro::Task<bool> loadServices();
    QCoro::Task<bool> loadUnavailabilityRules();
    // Services of a chosen person that could not be read are marked stale (FilterServices).
    QCoro::Task<void> loadServicesForFilter(ProviderFilter filter);
    QCoro::Task<void> refreshUnreadBadges();
    shared::AgendaQuery queryFor(AgendaDays days) const;
    QMap<QDate, QVariantList> groupByDay(const QVariantList &rows) const;
    AgendaDays rowDaysFor(AgendaDays days) const;
    QList<QDateTime> dayStartsOf(AgendaDays days) const;
    // loadDays(), or with `keepCounts` the rows of rowDays() alone, the days' counts kept.
    QCoro::Task<void> load(AgendaDays days, bool keepCounts);
    void openWantedAppointment();
    void loadUnlessShown();
    void changedThenReload();
    void recountBadgesIfMoved();

    CalendarOptions m_options;
    shared::AgendaService m_agenda;
    shared::MessagesService m_messages;

    std::optional<shared::RoleInfo> m_role;
    std::optional<QTimeZone> m_zone;
    // Opened without a day: the selected day becomes the salon's today once its zone is known,
    // unless the pro moved first.
    bool m_followsToday = false;
    // An instant whose salon day is to be selected once the zone is known.
    std::optional<QDateTime> m_wantedStart;
    QString m_wantedAppointmentId;
    bool m_resolvingRole = false;
    bool m_started = false;
    bool m_starting = false; // the start sequence has not reached its first load
    Qt::ApplicationState m_appState = Qt::ApplicationActive;

    QDate m_focusedDay;
    QDate m_selectedDay;
    View m_view = View::Week;
    CalendarFormat m_calendarFormat = CalendarFormat::Month;
    std::optional<CalendarFormat> m_calendarShownAs;

    QList<ProviderChoice> m_providers;
    QVariantList m_services;
    QVariantList m_filterServices;
    int m_minServiceDuration = 30;
    ProviderFilter m_providerFilter;
    QString m_serviceFilter;
    QVariantList m_unavailabilityRules;
    int m_staleSideData = Providers | Services | Rules; // SidePart flags, read at the start
    bool m_loadingSideData = false;

    QMap<QDate, QVariantList> m_events;
    QMap<QDate, int> m_dayCounts;
    std::optional<AgendaDays> m_loadedDays;
    std::optional<AgendaDays> m_loadedRowDays;
    std::optional<shared::AgendaQuery> m_loadedQuery;
    QMap<QString, int> m_unread;
    std::optional<AgendaDays> m_badgesCountedFor; // the badgeDays() of the latest count
    bool m_loading = false;
    AgendaDays m_loadingDays; // of the latest load, while it runs
    AgendaDays m_loadingRowDays;
    bool m_loadFailed = false;
    // Each load, filter-services read and badge count takes the next number; only the answer
    // of the latest one is kept.
    quint64 m_loadGeneration = 0;
    quint64 m_filterGeneration = 0;
    quint64 m_badgeGeneration = 0;
    quint64 m_badgesCountedGeneration = 0; // the latest count that ended
};

} // namespace brisq::app
