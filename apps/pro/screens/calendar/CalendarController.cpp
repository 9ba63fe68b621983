#include "apps/pro/screens/calendar/CalendarController.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/UnavailabilityDays.h"
#include "shared_lib/catalogue/ServiceLists.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/TableReaders.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/SalonSetupChanges.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QCoroSignal>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>

namespace brisq::app {

namespace {

namespace appt = shared::tables::appointments;
namespace pros = shared::tables::professionals;

// The days' counts, when read apart from their rows (none to read when the rows give them).
QCoro::Task<QList<int>> countsReadApart(shared::AgendaService agenda, shared::AgendaQuery query,
                                        QList<QDateTime> dayStarts, bool apart)
{
    if (!apart)
        co_return QList<int>();
    co_return co_await agenda.appointmentsPerDay(std::move(query), std::move(dayStarts));
}

// The overdue-deposit rule on the days whose rows were not all read; nobody waits for it.
QCoro::Task<void> overdueDepositsCheckedFor(shared::AgendaService agenda, shared::AgendaQuery query,
                                            shared::RoleInfo viewer)
{
    const backend::Outcome<void> checked = co_await backend::outcomeOf(
        agenda.checkOverdueDeposits(std::move(query), std::move(viewer)));
    if (!checked.ok())
        logError(QStringLiteral("Erreur acomptes en retard"), checked.error());
}

QMap<QDate, int> countsOfRows(const QMap<QDate, QVariantList> &rowsByDay)
{
    QMap<QDate, int> counts;
    for (auto day = rowsByDay.cbegin(); day != rowsByDay.cend(); ++day)
        counts.insert(day.key(), int(day.value().size()));
    return counts;
}

QMap<QDate, int> countsByDay(QDate first, const QList<int> &perDay)
{
    QMap<QDate, int> counts;
    for (qsizetype i = 0; i < perDay.size(); ++i) {
        if (perDay[i] > 0)
            counts.insert(first.addDays(i), perDay[i]);
    }
    return counts;
}

} // namespace

CalendarController::CalendarController(CalendarOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_agenda(m_options.client)
    , m_messages(m_options.client)
{
    // Until the salon's zone is known, the machine's today stands in for the salon's.
    m_followsToday = !m_options.initialDate.has_value();
    m_focusedDay = m_options.initialDate.value_or(today());
    m_selectedDay = m_focusedDay;
    m_wantedAppointmentId = m_options.initialAppointmentId;
}

QDateTime CalendarController::atSalon(const QDateTime &instant) const
{
    return shared::atSalon(instant, m_zone);
}

QDateTime CalendarController::startOfSalonDay(QDate day) const
{
    return m_zone ? day.startOfDay(*m_zone) : day.startOfDay();
}

QDate CalendarController::today() const
{
    return atSalon(nowUtc()).date();
}

void CalendarController::start()
{
    if (m_started)
        return;
    m_started = true;
    m_starting = true;
    shared::runDetached(startSequence());
    try {
        m_messages.watchClientMessages(QString::number(quintptr(this)), this,
                                       [this] { shared::runDetached(refreshUnreadBadges()); });
    } catch (const std::exception &e) {
        // No backend client (yet): the badges stay as the loads count them.
        logError(QStringLiteral("Erreur badges messagerie"), e);
    }
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &CalendarController::applicationStateChanged);
    }
    shared::SalonSetupChanges &changes = shared::SalonSetupChanges::instance();
    connect(&changes, &shared::SalonSetupChanges::staffChanged, this, [this] { markStale(Providers); });
    connect(&changes, &shared::SalonSetupChanges::servicesChanged, this,
            [this] { markStale(Services); });
    connect(&changes, &shared::SalonSetupChanges::unavailabilityChanged, this,
            [this] { markStale(Rules); });
}

void CalendarController::markStale(int parts)
{
    m_staleSideData |= parts;
    // The start sequence reads what is stale once the role is known.
    if (!m_starting && m_role)
        shared::runDetached(loadStaleSideData());
}

QCoro::Task<void> CalendarController::loadStaleSideData()
{
    // One reader at a time; a part marked while it runs is read by the loop.
    if (m_loadingSideData)
        co_return;
    QPointer<CalendarController> self(this);
    m_loadingSideData = true;
    int failed = 0;
    while (self && (m_staleSideData & ~failed) != 0) {
        const int parts = m_staleSideData & ~failed;
        m_staleSideData &= failed;
        if ((parts & Providers) && seesWholeSalon()) {
            const bool read = co_await loadProviders();
            if (!self)
                co_return;
            if (!read)
                failed |= Providers;
        }
        if (parts & Services) {
            const bool read = co_await loadServices();
            if (!self)
                co_return;
            if (!read)
                failed |= Services;
        }
        // The filter offers the salon's services or the chosen person's: read after the salon's.
        if ((parts & (Services | FilterServices)) && !(failed & Services)) {
            co_await loadServicesForFilter(m_providerFilter);
            if (!self)
                co_return;
            failed |= m_staleSideData & FilterServices; // marked by a failed read
        }
        if (parts & Rules) {
            const bool read = co_await loadUnavailabilityRules();
            if (!self)
                co_return;
            if (!read)
                failed |= Rules;
        }
    }
    if (!self)
        co_return;
    m_staleSideData |= failed; // for the next reload
    m_loadingSideData = false;
}

bool CalendarController::seesWholeSalon() const
{
    return m_role && (m_role->isOwner || m_role->role == pros::role::employee);
}

AgendaDays CalendarController::daysOf(View view, QDate selected, QDate focused)
{
    switch (view) {
    case View::Day:
        return {selected, selected.addDays(1)};
    case View::Week: {
        const QDate monday = selected.addDays(1 - selected.dayOfWeek());
        return {monday, monday.addDays(7)};
    }
    case View::Month: {
        const QDate first(focused.year(), focused.month(), 1);
        return {first, first.addMonths(1)};
    }
    }
    return {selected, selected.addDays(1)};
}

QDate CalendarController::shiftedDay(View view, QDate base, int delta)
{
    switch (view) {
    case View::Day:
        return base.addDays(delta);
    case View::Week:
        return base.addDays(qint64(7) * delta);
    case View::Month:
        return QDate(base.year(), base.month(), 1).addMonths(delta);
    }
    return base;
}

AgendaDays CalendarController::agendaDays() const
{
    if (m_calendarShownAs) {
        const QList<QDate> page = DuruvavMonthCalendar::pageOf(*m_calendarShownAs, m_focusedDay);
        const AgendaDays month = daysOf(View::Month, m_selectedDay, m_focusedDay);
        return page.isEmpty() ? month : month.united({page.first(), page.last().addDays(1)});
    }
    return daysOf(m_view, m_selectedDay, m_focusedDay);
}

AgendaDays CalendarController::badgeDays() const
{
    if (m_calendarShownAs || m_view == View::Month)
        return {m_selectedDay, m_selectedDay.addDays(1)};
    return daysOf(m_view, m_selectedDay, m_focusedDay);
}

AgendaDays CalendarController::rowDays() const
{
    return rowDaysFor(agendaDays());
}

AgendaDays CalendarController::rowDaysFor(AgendaDays days) const
{
    // Under the month calendar only the selected day's list shows rows: a month of thousands
    // is read as counts.
    if (m_calendarShownAs)
        return {m_selectedDay, m_selectedDay.addDays(1)};
    return days;
}

QList<QDateTime> CalendarController::dayStartsOf(AgendaDays days) const
{
    QList<QDateTime> starts;
    for (QDate day = days.first; day < days.end; day = day.addDays(1))
        starts.append(startOfSalonDay(day));
    return starts;
}

void CalendarController::loadUnlessShown()
{
    const AgendaDays shown = agendaDays();
    const AgendaDays rows = rowDaysFor(shown);
    const bool loaded = m_loadedDays && m_loadedDays->contains(shown) && m_loadedRowDays &&
                        m_loadedRowDays->contains(rows);
    const bool coming =
        m_loading && m_loadingDays.contains(shown) && m_loadingRowDays.contains(rows);
    // The start sequence loads what is shown once it has read what it needs.
    if (!m_started || m_starting || loaded || coming) {
        recountBadgesIfMoved();
        return;
    }
    // A day picked under the month calendar whose days are counted reads its rows alone.
    if (m_calendarShownAs && !m_loading && m_loadedDays && m_loadedDays->contains(shown))
        shared::runDetached(load(*m_loadedDays, true));
    else
        reloadDetached();
}

void CalendarController::recountBadgesIfMoved()
{
    // A load counts the badges of its rows when it ends; without one, days newly shown within
    // the loaded range are counted here.
    if (m_loading || !m_loadedDays || m_badgesCountedFor == badgeDays())
        return;
    shared::runDetached(refreshUnreadBadges());
}

void CalendarController::selectDay(QDate day)
{
    m_followsToday = false;
    if (!day.isValid() || (day == m_selectedDay && day == m_focusedDay))
        return;
    m_selectedDay = day;
    m_focusedDay = day;
    Q_EMIT changed();
    loadUnlessShown();
}

void CalendarController::setView(View view)
{
    if (view == m_view)
        return;
    m_view = view;
    Q_EMIT changed();
    loadUnlessShown();
}

void CalendarController::shift(int delta)
{
    m_followsToday = false;
    m_selectedDay = shiftedDay(m_view, m_selectedDay.isValid() ? m_selectedDay : m_focusedDay, delta);
    m_focusedDay = m_selectedDay;
    changedThenReload();
}

void CalendarController::goToday()
{
    m_selectedDay = today();
    m_focusedDay = m_selectedDay;
    changedThenReload();
}

void CalendarController::changedThenReload()
{
    // A view may already have started the load of what it now shows while it rendered.
    const quint64 before = m_loadGeneration;
    Q_EMIT changed();
    if (m_started && m_loadGeneration == before)
        reloadDetached();
}

void CalendarController::setCalendarFormat(CalendarFormat format)
{
    if (format == m_calendarFormat)
        return;
    m_calendarFormat = format;
    if (m_calendarShownAs)
        m_calendarShownAs = format;
    Q_EMIT changed();
    loadUnlessShown();
}

void CalendarController::showCalendarAs(std::optional<CalendarFormat> format)
{
    if (format == m_calendarShownAs)
        return;
    m_calendarShownAs = format;
    loadUnlessShown();
}

void CalendarController::setFocusedDay(QDate day)
{
    if (!day.isValid() || day == m_focusedDay)
        return;
    m_followsToday = false;
    m_focusedDay = day;
    Q_EMIT changed();
    loadUnlessShown();
}

void CalendarController::openAppointmentAt(const QDateTime &start, const QString &appointmentId)
{
    m_wantedAppointmentId = appointmentId;
    if (!m_role) {
        // The salon's day of that instant is known with the zone: selected then.
        m_wantedStart = start;
        m_followsToday = false;
        return;
    }
    selectDay(atSalon(start).date());
    if (!m_loading && m_loadedRowDays &&
        m_loadedRowDays->contains(AgendaDays{m_selectedDay, m_selectedDay.addDays(1)}))
        openWantedAppointment();
}

void CalendarController::setProviderFilter(ProviderFilter filter)
{
    m_providerFilter = std::move(filter);
    m_serviceFilter.clear();
    m_filterServices.clear(); // the previous choice's: not offered while the new one's are read
    Q_EMIT changed();
    shared::runDetached(loadServicesForFilter(m_providerFilter));
    reloadDetached();
}

void CalendarController::setServiceFilter(const QString &serviceId)
{
    m_serviceFilter = serviceId;
    Q_EMIT changed();
    reloadDetached();
}

QVariantList CalendarController::unavailabilityRulesOn(QDate day) const
{
    return shared::unavailabilityRulesOn(m_unavailabilityRules, day);
}

bool CalendarController::isClosedAllDay(QDate day) const
{
    return shared::isClosedAllDayOn(m_unavailabilityRules, day);
}

void CalendarController::applicationStateChanged(Qt::ApplicationState state)
{
    const bool returned = state == Qt::ApplicationActive && m_appState != Qt::ApplicationActive;
    m_appState = state;
    if (returned && m_started)
        reloadDetached();
}

void CalendarController::reloadDetached()
{
    shared::runDetached(reload());
}

QCoro::Task<void> CalendarController::startSequence()
{
    QPointer<CalendarController> self(this);
    const bool resolved = co_await ensureRole();
    if (!self)
        co_return;
    if (!resolved) {
        m_starting = false;
        m_loading = false;
        m_loadFailed = true;
        Q_EMIT changed();
        co_return;
    }
    co_await loadStaleSideData();
    if (!self)
        co_return;
    m_starting = false;
    co_await reload();
    if (self)
        Q_EMIT started();
}

QCoro::Task<bool> CalendarController::ensureRole()
{
    if (m_role)
        co_return true;
    QPointer<CalendarController> self(this);
    if (m_resolvingRole) {
        // Concurrent callers share the one resolution in progress.
        co_await qCoro(this, &CalendarController::roleSettled);
        co_return self && m_role.has_value();
    }
    m_resolvingRole = true;
    const std::optional<shared::RoleInfo> role = co_await resolvedRole();
    if (!self)
        co_return false;
    std::optional<std::optional<QTimeZone>> zone;
    if (role) {
        // The salon's zone belongs with the role: without it no day can be told.
        const backend::Outcome<std::optional<QTimeZone>> read =
            co_await backend::outcomeOf(m_agenda.salonZoneOf(role->ownerId));
        if (!self)
            co_return false;
        if (read.ok())
            zone = read.value();
        else
            logError(QStringLiteral("Erreur fuseau salon"), read.error());
    }
    m_resolvingRole = false;
    if (role && zone)
        settle(*role, *zone);
    Q_EMIT roleSettled();
    co_return m_role.has_value();
}

QCoro::Task<std::optional<shared::RoleInfo>> CalendarController::resolvedRole()
{
    const backend::Outcome<std::optional<shared::RoleInfo>> read =
        co_await backend::outcomeOf(shared::fetchRole(m_options.client));
    if (!read.ok()) {
        logError(QStringLiteral("Erreur rôle"), read.error());
        co_return std::nullopt;
    }
    if (!read.value() || read.value()->ownerId.isEmpty())
        co_return std::nullopt;
    co_return read.value();
}

void CalendarController::settle(const shared::RoleInfo &role, const std::optional<QTimeZone> &zone)
{
    m_role = role;
    m_zone = zone;
    if (m_wantedStart) {
        m_selectedDay = atSalon(*m_wantedStart).date();
        m_focusedDay = m_selectedDay;
        m_wantedStart.reset();
    } else if (m_followsToday) {
        m_selectedDay = today();
        m_focusedDay = m_selectedDay;
    }
    m_followsToday = false;
    Q_EMIT changed();
}

QCoro::Task<bool> CalendarController::loadProviders()
{
    QPointer<CalendarController> self(this);
    const backend::Outcome<QVariantList> staff = co_await backend::outcomeOf(
        shared::ProfessionalService(m_options.client).getSalonProviders(role()));
    if (!self)
        co_return false;
    if (!staff.ok()) {
        logError(QStringLiteral("Erreur employés"), staff.error());
        co_return false;
    }
    QList<ProviderChoice> choices{{ProviderFilter{}, {}, {}},
                                  {ProviderFilter{ProviderFilter::Kind::Me, {}}, {}, {}}};
    for (const QVariant &entry : staff.value()) {
        const QVariantMap row = entry.toMap();
        choices.append({ProviderFilter::person(row.value(pros::col::id).toString()),
                        row.value(pros::col::full_name).toString(),
                        shared::tables::professionalRoleOf(row)});
    }
    m_providers = choices;
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<bool> CalendarController::loadServices()
{
    QPointer<CalendarController> self(this);
    const shared::RoleInfo me = role();
    if (me.userId.isEmpty())
        co_return false;
    const backend::Outcome<QVariantList> bookable = co_await backend::outcomeOf(
        shared::ServiceCatalogueService(m_options.client).bookableServices(me));
    if (!self)
        co_return false;
    if (!bookable.ok()) {
        logError(QStringLiteral("Erreur services"), bookable.error());
        co_return false;
    }
    const QVariantList list = bookable.value();
    m_services = list;
    m_minServiceDuration = shared::shortestServiceDuration(list, m_minServiceDuration);
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<bool> CalendarController::loadUnavailabilityRules()
{
    QPointer<CalendarController> self(this);
    const backend::Outcome<QVariantList> rules =
        co_await backend::outcomeOf(m_agenda.unavailabilityRulesFor(role()));
    if (!self)
        co_return false;
    if (!rules.ok()) {
        logError(QStringLiteral("Erreur indispos"), rules.error());
        co_return false;
    }
    m_unavailabilityRules = rules.value();
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<void> CalendarController::loadServicesForFilter(ProviderFilter filter)
{
    QPointer<CalendarController> self(this);
    const quint64 generation = ++m_filterGeneration;
    if (!isOwner() || filter.kind != ProviderFilter::Kind::Person) {
        m_filterServices = m_services;
        m_staleSideData &= ~FilterServices;
        Q_EMIT changed();
        co_return;
    }
    QString personRole = QString(pros::role::employee);
    for (const ProviderChoice &choice : std::as_const(m_providers)) {
        if (choice.filter == filter && !choice.role.isEmpty())
            personRole = choice.role;
    }
    // The services that person books with, by the members' one rule.
    const shared::RoleInfo person{personRole == pros::role::owner, role().ownerId, personRole,
                                  filter.personId};
    const backend::Outcome<QVariantList> rows = co_await backend::outcomeOf(
        shared::ServiceCatalogueService(m_options.client).bookableServices(person));
    if (!self || generation != m_filterGeneration)
        co_return; // a newer read decides
    if (!rows.ok()) {
        // None offered rather than somebody else's; the next reload reads them again.
        logError(QStringLiteral("Erreur services filtre"), rows.error());
        m_filterServices.clear();
        m_staleSideData |= FilterServices;
        Q_EMIT changed();
        co_return;
    }
    m_filterServices = rows.value();
    m_staleSideData &= ~FilterServices;
    Q_EMIT changed();
}

QCoro::Task<void> CalendarController::reload()
{
    QPointer<CalendarController> self(this);
    // Whatever of the side data could not be read is read again first: a retry brings back
    // the chips, the legend and the closed days too.
    if (m_staleSideData != 0 && m_started && !m_starting) {
        const bool resolved = co_await ensureRole();
        if (!self)
            co_return;
        if (resolved)
            co_await loadStaleSideData();
        if (!self)
            co_return;
    }
    co_await loadDays(agendaDays());
}

shared::AgendaQuery CalendarController::queryFor(AgendaDays days) const
{
    const shared::RoleInfo me = role();
    shared::AgendaQuery query{.ownerId = me.ownerId,
                              .start = startOfSalonDay(days.first),
                              .end = startOfSalonDay(days.end),
                              .employeeId = {},
                              .serviceId = m_serviceFilter};
    if (!seesWholeSalon())
        query.employeeId = me.userId;
    else if (m_providerFilter.kind == ProviderFilter::Kind::Me)
        query.employeeId = me.userId;
    else if (m_providerFilter.kind == ProviderFilter::Kind::Person)
        query.employeeId = m_providerFilter.personId;
    return query;
}

QMap<QDate, QVariantList> CalendarController::groupByDay(const QVariantList &rows) const
{
    QMap<QDate, QVariantList> byDay;
    int unreadable = 0;
    for (const QVariant &entry : rows) {
        const QVariantMap row = entry.toMap();
        const QDateTime start = shared::parseStoredInstant(row.value(appt::col::appointment_date));
        if (!start.isValid()) {
            ++unreadable;
            continue;
        }
        byDay[atSalon(start).date()].append(row);
    }
    if (unreadable > 0) {
        logError(QStringLiteral("Erreur chargement RDV"),
                 QStringLiteral("%1 rendez-vous sans date lisible").arg(unreadable));
    }
    return byDay;
}

QCoro::Task<void> CalendarController::loadDays(AgendaDays days)
{
    return load(days, false);
}

QCoro::Task<void> CalendarController::load(AgendaDays days, bool keepCounts)
{
    QPointer<CalendarController> self(this);
    const quint64 generation = ++m_loadGeneration;
    const AgendaDays rowDays = rowDaysFor(days);
    m_loading = true;
    m_loadingDays = days;
    m_loadingRowDays = rowDays;
    Q_EMIT changed();

    const bool resolved = co_await ensureRole();
    if (!self || generation != m_loadGeneration)
        co_return; // a newer load owns the state
    if (!resolved) {
        m_loading = false;
        m_loadFailed = true;
        Q_EMIT changed();
        co_return;
    }

    const shared::AgendaQuery query = queryFor(days);
    // Read for the viewer: the service applies the overdue-deposit rule to what it reads.
    const shared::RoleInfo viewer = role();
    // Days whose rows are not all read are counted beside the rows read (unless their counts
    // are kept), and what the overdue-deposit rule needs of them is read apart.
    const bool countedApart = rowDays != days;
    const bool readCounts = countedApart && !keepCounts;
    QCoro::Task<backend::Outcome<QVariantList>> rowsRead =
        backend::outcomeOf(m_agenda.appointmentsBetween(queryFor(rowDays), viewer));
    QCoro::Task<backend::Outcome<QList<int>>> countsRead =
        backend::outcomeOf(countsReadApart(m_agenda, query, dayStartsOf(days), readCounts));
    if (readCounts)
        shared::runDetached(overdueDepositsCheckedFor(m_agenda, query, viewer));
    const backend::Outcome<QVariantList> rows = co_await std::move(rowsRead);
    const backend::Outcome<QList<int>> counts = co_await std::move(countsRead);
    if (!self || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    const std::exception_ptr failure = !rows.ok() ? rows.error() : counts.error();
    if (failure) {
        logError(QStringLiteral("Erreur chargement RDV"), failure);
        // Old data may stay only when it answers the same question.
        if (isTransientNetworkError(failure) || m_loadedQuery != query ||
            m_loadedRowDays != rowDays)
            m_loadFailed = true;
        Q_EMIT changed();
        co_return;
    }
    m_events = groupByDay(rows.value());
    if (readCounts)
        m_dayCounts = countsByDay(days.first, counts.value());
    else if (!countedApart)
        m_dayCounts = countsOfRows(m_events);
    m_loadFailed = false;
    m_loadedDays = days;
    m_loadedRowDays = rowDays;
    m_loadedQuery = query;
    Q_EMIT changed();
    shared::runDetached(refreshUnreadBadges());
    if (self && m_loadedRowDays->contains(AgendaDays{m_selectedDay, m_selectedDay.addDays(1)}))
        openWantedAppointment();
}

QCoro::Task<void> CalendarController::refreshUnreadBadges()
{
    QPointer<CalendarController> self(this);
    const quint64 generation = ++m_badgeGeneration;
    // Only the cards that can show a badge are counted: a month of thousands asks for a day's.
    const AgendaDays days = badgeDays();
    m_badgesCountedFor = days;
    QStringList ids;
    const QMap<QDate, QVariantList> &events = m_events;
    for (auto day = events.lowerBound(days.first); day != events.cend() && day.key() < days.end;
         ++day) {
        for (const QVariant &entry : day.value()) {
            const QVariantMap row = entry.toMap();
            const QString status = row.value(appt::col::status).toString();
            const QString id = row.value(appt::col::id).toString();
            if (!id.isEmpty() &&
                (status == appt::status::confirmed || status == appt::status::completed))
                ids.append(id);
        }
    }
    const backend::Outcome<QMap<QString, int>> counts =
        co_await backend::outcomeOf(m_messages.unreadByAppointment(ids));
    if (!self || generation != m_badgeGeneration)
        co_return;
    m_badgesCountedGeneration = generation;
    if (!counts.ok()) {
        logError(QStringLiteral("Erreur badges messagerie"), counts.error());
        co_return;
    }
    m_unread = counts.value();
    Q_EMIT changed();
}

void CalendarController::openWantedAppointment()
{
    // Asked once: an appointment that is not on its day opens nothing.
    const QString wanted = std::exchange(m_wantedAppointmentId, QString());
    if (wanted.isEmpty())
        return;
    for (const QVariant &entry : eventsOn(m_selectedDay)) {
        const QVariantMap row = entry.toMap();
        if (row.value(appt::col::id).toString() == wanted) {
            Q_EMIT openAppointmentWanted(row);
            return;
        }
    }
}

} // namespace brisq::app
