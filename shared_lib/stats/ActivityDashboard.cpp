/*
 * Drives the activity dashboard's two views, past results and forecast, each with its own period,
 * figures and loading state. start settles the user's role and the salon's time zone, loads the
 * staff list for an owner, then loads both views. Later changes of period, staff filter or refresh
 * go through load. A realtime subscription on the salon's appointments schedules a debounced
 * silent reload of both. Each view carries a generation counter so only its newest load's result
 * is shown, and every change is announced through changed().
 */
#include "shared_lib/stats/ActivityDashboard.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/realtime/RealtimeChannel.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QCoroSignal>

namespace brisq::shared::stats {

namespace {

namespace appt = tables::appointments;

std::size_t slotOf(DashboardMode mode)
{
    // Index into m_generation: 0 for results and 1 for forecast, so each view's loads are counted
    // separately.
    return mode == DashboardMode::Results ? 0 : 1;
}

// A staff member's choice from a legacy `professionals` row.
DashboardStaffChoice staffChoiceOf(const QVariantMap &row)
{
    return {row.value(QStringLiteral("id")).toString(),
            row.value(QStringLiteral("fullName")).toString()};
}

} // namespace

ActivityDashboard::ActivityDashboard(QString locale, QObject *parent,
                                     backend::SupabaseClient *client)
    : QObject(parent)
    , m_client(client)
    , m_locale(std::move(locale))
{
    // The periods start on the clock of m_zone as it is now; lookUpRole recomputes the pill
    // periods once the salon's zone is known.
    const QDateTime now = salonNow();
    m_results.period = dashboardPeriodOf(DashboardMode::Results, defaultPeriod, now);
    m_forecast.period = dashboardPeriodOf(DashboardMode::Forecast, defaultPeriod, now);
    // Single shot: each realtime change restarts the timer, so a burst of changes leads to one
    // reload after kReloadDelay.
    m_reload.setSingleShot(true);
    m_reload.setInterval(kReloadDelay);
    connect(&m_reload, &QTimer::timeout, this, [this] {
        // Both reloads are started here without being awaited, and they are silent so the figures
        // on screen stay until new ones arrive.
        [[maybe_unused]] QCoro::Task<void> results = load(DashboardMode::Results, true);
        [[maybe_unused]] QCoro::Task<void> forecast = load(DashboardMode::Forecast, true);
        ++m_refreshTick;
        Q_EMIT changed();
    });
}

ActivityDashboard::~ActivityDashboard() = default;

const DashboardModeState &ActivityDashboard::state(DashboardMode mode) const
{
    return mode == DashboardMode::Results ? m_results : m_forecast;
}

DashboardModeState &ActivityDashboard::mutableState(DashboardMode mode)
{
    return mode == DashboardMode::Results ? m_results : m_forecast;
}

QDateTime ActivityDashboard::salonNow() const
{
    return atSalon(nowUtc(), m_zone);
}

QString ActivityDashboard::staffArgument() const
{
    return m_role ? staffArgumentOf(*m_role, m_staffFilter) : QString();
}

std::optional<double> ActivityDashboard::delta(QLatin1StringView key) const
{
    if (m_mode != DashboardMode::Results)
        return std::nullopt;
    return deltaOf(m_results.previous.value(key).toDouble(),
                   m_results.figures.value(key).toDouble());
}

QCoro::Task<void> ActivityDashboard::start()
{
    // The guard detects the dashboard being destroyed while suspended; each resumption below
    // checks it before touching members.
    QPointer<ActivityDashboard> self(this);
    const bool known = co_await ensureRole();
    if (!self)
        co_return;
    // Without a role neither view can load, so both are marked failed with fresh stamps and no
    // stats query is made.
    if (!known) {
        for (DashboardModeState *mode : {&m_results, &m_forecast}) {
            mode->loading = false;
            mode->failed = true;
            mode->shownStamp = ++m_shownStamps;
        }
        Q_EMIT changed();
        co_return;
    }
    // Only an owner gets a staff list to filter by, and it is loaded before the figures.
    if (isOwner())
        co_await loadStaff();
    if (!self)
        co_return;
    // Both loads start before either is awaited, so the two queries run together.
    QCoro::Task<void> results = load(DashboardMode::Results);
    QCoro::Task<void> forecast = load(DashboardMode::Forecast);
    co_await std::move(results);
    co_await std::move(forecast);
}

QCoro::Task<bool> ActivityDashboard::ensureRole()
{
    QPointer<ActivityDashboard> self(this);
    if (m_role)
        co_return true;
    // A second caller waits for the running lookup's roleSettled signal instead of starting
    // another, then checks whether a role resulted.
    if (m_lookingUp) {
        // One lookup for every load that needs it; a failed one is tried again next time.
        co_await qCoro(this, &ActivityDashboard::roleSettled);
        co_return self && m_role.has_value();
    }
    m_lookingUp = true;
    const bool found = co_await lookUpRole();
    if (!self)
        co_return false;
    // Cleared before the signal, so a waiter that resumes and calls again after a failure can
    // start a fresh lookup.
    m_lookingUp = false;
    Q_EMIT roleSettled();
    co_return found;
}

QCoro::Task<bool> ActivityDashboard::lookUpRole()
{
    QPointer<ActivityDashboard> self(this);
    const backend::Outcome<std::optional<RoleInfo>> role =
        co_await backend::outcomeOf(fetchRole(m_client));
    if (!self)
        co_return false;
    if (!role.ok()) {
        logError(QStringLiteral("Erreur rôle"), role.error());
        co_return false;
    }
    if (!role.value()) {
        logError(QStringLiteral("Erreur rôle"), QStringLiteral("no professional row"));
        co_return false;
    }
    // The owner's id stands for the salon: its zone, its realtime channel and its stats are all
    // keyed on it.
    const QString ownerId = role.value()->ownerId;
    StatsService stats(m_client);
    const backend::Outcome<std::optional<QTimeZone>> zone =
        co_await backend::outcomeOf(stats.salonZone(ownerId));
    if (!self)
        co_return false;
    if (!zone.ok()) {
        logError(QStringLiteral("Erreur rôle : fuseau du salon"), zone.error());
        co_return false;
    }
    // Role and zone are stored only once both reads succeed, so a lookup that stops halfway leaves
    // m_role empty and is tried again.
    m_role = role.value();
    m_zone = zone.value();
    // The pills' periods on the salon's clock from now on.
    const QDateTime now = salonNow();
    for (DashboardMode mode : {DashboardMode::Results, DashboardMode::Forecast}) {
        DashboardModeState &state = mutableState(mode);
        // A custom range holds dates the user chose and is kept as it is; pill periods are
        // recomputed on the salon's clock.
        if (state.periodIndex != customPeriod)
            state.period = dashboardPeriodOf(mode, state.periodIndex, now);
    }
    subscribe();
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<void> ActivityDashboard::loadStaff()
{
    QPointer<ActivityDashboard> self(this);
    ProfessionalService professionals(m_client);
    const backend::Outcome<QVariantList> rows =
        co_await backend::outcomeOf(professionals.getEmployees(m_role->userId));
    if (!self)
        co_return;
    if (!rows.ok()) {
        logError(QStringLiteral("Erreur chargement employés"), rows.error());
        co_return;
    }
    // The list opens with the everyone choice (no id) and the staff::me choice, followed by the
    // employees in the order returned.
    QList<DashboardStaffChoice> staff{{std::nullopt, QString()}, {QString(staff::me), QString()}};
    for (const QVariant &row : rows.value())
        staff.append(staffChoiceOf(row.toMap()));
    m_staff = staff;
    Q_EMIT changed();
}

void ActivityDashboard::subscribe()
{
    // At most one channel exists, and it needs a salon id, so nothing is subscribed before the
    // role is known.
    if (m_channel || !m_role || m_role->ownerId.isEmpty())
        return;
    backend::SupabaseClient &client = backendClient(m_client);
    m_channel = client.channel(appt::dashboardChannelPrefix + m_role->ownerId, this);
    // The filter limits the changes to this salon's appointments, in the form pro_id=eq.<owner
    // id>.
    const QString salon = QString(appt::col::pro_id) + QStringLiteral("=eq.") + m_role->ownerId;
    m_channel->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), appt::table, salon,
                                 [this](const backend::PostgresChange &) { scheduleReload(); });
    m_channel->subscribe();
}

void ActivityDashboard::scheduleReload()
{
    m_reload.start();
}

QCoro::Task<void> ActivityDashboard::load(DashboardMode mode, bool silent)
{
    QPointer<ActivityDashboard> self(this);
    const std::size_t slot = slotOf(mode);
    // A new generation is taken before any suspension, which makes every earlier load of this view
    // stale.
    const quint64 generation = ++m_generation[slot];
    // A silent load leaves the loading flag off and keeps the current figures until the result
    // arrives.
    if (!silent) {
        mutableState(mode).loading = true;
        Q_EMIT changed();
    }
    const bool known = co_await ensureRole();
    // A newer load of the same view, or present(), has taken over; this load returns without
    // touching state.
    if (!self || generation != m_generation[slot])
        co_return;
    DashboardModeState &state = mutableState(mode);
    if (!known) {
        state.figures.clear();
        state.previous.clear();
        state.loading = false;
        state.failed = true;
        state.shownStamp = ++m_shownStamps;
        Q_EMIT changed();
        co_return;
    }

    StatsService stats(m_client);
    const QString ownerId = m_role->ownerId;
    // Staff argument and period are captured now, so the rows stored below match the query that
    // produced them.
    const QString staff = staffArgument();
    const DateTimeRange period = state.period;
    // The forecast has no previous period nor trend rows: empty ones stand for them.
    backend::Outcome<ResultsStats> read{ResultsStats()};
    if (mode == DashboardMode::Results) {
        read = co_await backend::outcomeOf(
            stats.calculateResultsStats(ownerId, period, staff, m_locale));
    } else {
        const backend::Outcome<QVariantMap> figures = co_await backend::outcomeOf(
            stats.calculateFutureStats(ownerId, period, staff, m_locale));
        // Forecast figures are wrapped as ResultsStats with empty previous figures and rows, so
        // one path below handles both views.
        read = figures.ok() ? backend::Outcome<ResultsStats>(ResultsStats{figures.value(), {}, {}})
                            : backend::Outcome<ResultsStats>(figures.error());
    }
    // Checked again after the query, so a load overtaken while it ran drops its result.
    if (!self || generation != m_generation[slot])
        co_return;

    DashboardModeState &shown = mutableState(mode);
    shown.loading = false;
    shown.shownStamp = ++m_shownStamps;
    if (!read.ok()) {
        logError(mode == DashboardMode::Results ? QStringLiteral("Erreur stats résultats")
                                                : QStringLiteral("Erreur stats prévisionnelles"),
                 read.error());
        // On failure the figures are cleared, so numbers from an earlier period are not shown
        // beside the error.
        shown.figures.clear();
        shown.previous.clear();
        shown.rows = {};
        shown.failed = true;
    } else {
        shown.figures = read.value().figures;
        shown.previous = read.value().previous;
        // Only results keep appointment rows, tagged with the period, staff argument and
        // generation they came from.
        if (mode == DashboardMode::Results)
            shown.rows = {read.value().appointments, period, staff, generation};
        shown.failed = false;
    }
    Q_EMIT changed();
}

QCoro::Task<void> ActivityDashboard::selectPeriod(int index)
{
    // Only the view on screen changes; the other keeps its own period.
    DashboardModeState &state = mutableState(m_mode);
    state.periodIndex = index;
    state.period = dashboardPeriodOf(m_mode, index, salonNow());
    co_await load(m_mode);
}

QCoro::Task<void> ActivityDashboard::selectCustomPeriod(DateTimeRange range)
{
    DashboardModeState &state = mutableState(m_mode);
    state.periodIndex = customPeriod;
    state.period = range;
    co_await load(m_mode);
}

void ActivityDashboard::setMode(DashboardMode mode)
{
    // Switching view loads nothing, since each view keeps its own state.
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT changed();
}

QCoro::Task<void> ActivityDashboard::setStaffFilter(std::optional<QString> selected)
{
    m_staffFilter = std::move(selected);
    // The filter applies to both views, so both reload together.
    QCoro::Task<void> results = load(DashboardMode::Results);
    QCoro::Task<void> forecast = load(DashboardMode::Forecast);
    co_await std::move(results);
    co_await std::move(forecast);
}

QCoro::Task<void> ActivityDashboard::refresh()
{
    ++m_refreshTick;
    Q_EMIT changed();
    // Figures on screen stay until the new ones arrive; after a failure the loader shows.
    co_await load(m_mode, !current().failed);
}

void ActivityDashboard::present(const DashboardSnapshot &snapshot)
{
    // Bumping both generations makes any load in flight drop its result instead of overwriting the
    // snapshot.
    ++m_generation[0];
    ++m_generation[1];
    m_role = snapshot.role;
    m_zone = snapshot.zone;
    m_staff = snapshot.staff;
    m_staffFilter = snapshot.staffFilter;
    m_mode = snapshot.mode;
    m_results = snapshot.results;
    m_forecast = snapshot.forecast;
    // Fresh stamps mark the restored states as newly shown, in the same sequence as loaded
    // results.
    m_results.shownStamp = ++m_shownStamps;
    m_forecast.shownStamp = ++m_shownStamps;
    Q_EMIT changed();
}

} // namespace brisq::shared::stats
