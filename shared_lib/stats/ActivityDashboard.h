#pragma once

// The activity dashboard's state, apart from its widgets: the two modes (results, forecast)
// with their own pill and period, the figures of each and the previous period's (results only),
// who the figures are for (the owner's whole salon, one member, or the signed-in member), and
// when they are read again (first load, period or filter change, refresh, live changes).
//
//   auto *dashboard = new ActivityDashboard(QStringLiteral("fr"), screen);
//   connect(dashboard, &ActivityDashboard::changed, screen, &Screen::render);
//   co_await dashboard->start();
//
// Rules the screen relies on:
// - The newest load of a mode wins: a load started after another drops the older one's result,
//   however the two finish.
// - A results load reads each period's rows once: the figures, the previous period's and the
//   period's appointments for the trend series (DashboardModeState::rows) come from one read.
// - Any failure of a load (network or backend) shows the mode's error; the figures are emptied.
//   A failed role lookup fails both modes.
// - Concurrent loads share one role lookup; a failed lookup is tried again by the next load.
// - Periods follow the salon's clock (its market's zone) once the role is known.
// - A burst of appointment changes of the salon gives one silent reload of both modes
//   kReloadDelay after its last change (the figures stay on screen meanwhile) and one more
//   refresh tick for the embedded blocks.
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/stats/DashboardPeriods.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QTimer>
#include <QVariantMap>

#include <array>
#include <chrono>
#include <optional>

namespace brisq::backend {
class RealtimeChannel;
class SupabaseClient;
} // namespace brisq::backend

namespace brisq::shared::stats {

// The appointments a results load read for its figures, with the period and staff argument
// they were read for: the trend series are drawn from them instead of reading them again.
struct DashboardRows {
    PeriodAppointments appointments;
    DateTimeRange period;
    QString employeeId;
    quint64 stamp = 0; // a new value for each load that read them; 0: none read
};

// One mode's pill, period, figures and state.
struct DashboardModeState {
    int periodIndex = defaultPeriod;
    DateTimeRange period;
    QVariantMap figures;
    QVariantMap previous; // the previous period's figures (results only)
    DashboardRows rows;   // results only; kept while a reload is under way, dropped on failure
    bool loading = true;
    bool failed = false;
    // A new value each time a load's figures or failure take the state's place (and each time
    // a state is presented), so a screen redraws only what changed.
    quint64 shownStamp = 0;
};

// One choice of the owner's staff filter: id none for everyone, "me" for the owner, else a
// member's id with their name ("" when they have none).
struct DashboardStaffChoice {
    std::optional<QString> id;
    QString fullName;
    bool operator==(const DashboardStaffChoice &) const = default;
};

// What the dashboard shows, as a whole (the gallery presents one without a backend).
struct DashboardSnapshot {
    RoleInfo role;
    std::optional<QTimeZone> zone;
    QList<DashboardStaffChoice> staff;
    std::optional<QString> staffFilter;
    DashboardMode mode = DashboardMode::Results;
    DashboardModeState results;
    DashboardModeState forecast;
};

class ActivityDashboard : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReloadDelay{700};

    // locale: the language of weekday names ("fr", "es"). client: the backend client to read
    // through; nullptr: the process's (SupabaseConfig).
    explicit ActivityDashboard(QString locale, QObject *parent = nullptr,
                               backend::SupabaseClient *client = nullptr);
    ~ActivityDashboard() override;

    // The role, the salon's zone and, for the owner, the staff; then both modes at once.
    QCoro::Task<void> start();
    // Reads one mode's figures. A silent load keeps the mode's state (no loading flag).
    QCoro::Task<void> load(DashboardMode mode, bool silent = false);
    // The current mode's pill 0-3 (again: recomputed from now) and its figures.
    QCoro::Task<void> selectPeriod(int index);
    // The current mode's custom pill with a range picked by the user, and its figures.
    QCoro::Task<void> selectCustomPeriod(DateTimeRange range);
    // Shows the other mode; nothing is read (both are loaded already).
    void setMode(DashboardMode mode);
    // The staff filter (see DashboardStaffChoice), then both modes read again.
    QCoro::Task<void> setStaffFilter(std::optional<QString> selected);
    // A pull to refresh or a retry: one more refresh tick, the current mode read again; its
    // figures stay shown meanwhile (a retry after a failure shows the loader).
    QCoro::Task<void> refresh();
    // A live change: restarts the wait for the silent reload.
    void scheduleReload();
    // The language of the next loads' weekday names.
    void setLocale(const QString &locale) { m_locale = locale; }
    // Shows a state built elsewhere, without reading anything.
    void present(const DashboardSnapshot &snapshot);

    DashboardMode mode() const { return m_mode; }
    const DashboardModeState &state(DashboardMode mode) const;
    const DashboardModeState &current() const { return state(m_mode); }
    const std::optional<RoleInfo> &role() const { return m_role; }
    bool isOwner() const { return m_role && m_role->isOwner; }
    const std::optional<QTimeZone> &zone() const { return m_zone; }
    const QList<DashboardStaffChoice> &staff() const { return m_staff; }
    const std::optional<QString> &staffFilter() const { return m_staffFilter; }
    // The staff argument of the figures, the detail screens and the embedded blocks.
    QString staffArgument() const;
    int refreshTick() const { return m_refreshTick; }
    // The comparison of a results figure with the previous period; none in forecast mode.
    std::optional<double> delta(QLatin1StringView key) const;
    // Now on the salon's clock (the machine's until the salon's zone is known).
    QDateTime salonNow() const;

Q_SIGNALS:
    // Any change of what the dashboard shows.
    void changed();
    // A role lookup ended (successfully or not); loads waiting on it go on.
    void roleSettled();

private:
    QCoro::Task<bool> ensureRole();
    QCoro::Task<bool> lookUpRole();
    QCoro::Task<void> loadStaff();
    void subscribe();
    DashboardModeState &mutableState(DashboardMode mode);

    backend::SupabaseClient *m_client;
    QString m_locale;
    DashboardMode m_mode = DashboardMode::Results;
    DashboardModeState m_results;
    DashboardModeState m_forecast;
    std::array<quint64, 2> m_generation{};
    quint64 m_shownStamps = 0;
    std::optional<RoleInfo> m_role;
    std::optional<QTimeZone> m_zone;
    bool m_lookingUp = false;
    QList<DashboardStaffChoice> m_staff;
    std::optional<QString> m_staffFilter;
    int m_refreshTick = 0;
    QPointer<backend::RealtimeChannel> m_channel;
    QTimer m_reload;
};

} // namespace brisq::shared::stats
