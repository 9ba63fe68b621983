#pragma once

// The statistics of a salon's period: the figures of a past period (visits, revenue,
// discounts, loyalty, losses, busiest service, hour and weekday, occupation) and of a coming
// one, and the capacity arithmetic both rest on. Every call reads the backend afresh; nothing
// is kept. The figures themselves are computed by shared_lib/stats from the rows read here;
// the map keys are in shared_lib/constants/StatsKeys.h.
//
//   const QVariantMap day = co_await StatsService::instance().calculatePastStats(
//       ownerId, {todayStart, now}, {}, QStringLiteral("fr"));
//   const double revenue = day.value(stats::key::revenue).toDouble();
//
// Periods are read on the salon's clock (its market's zone; the machine's when the salon has
// no market): the start's date and time of day are taken as the salon's wall-clock time, the
// end stands for its whole calendar day. Hours, weekdays and days of the figures are the
// salon's too.
//
// Failures are not caught: a failed read fails the call, and no partial figures come back.
#include "shared_lib/stats/Occupancy.h"
#include "shared_lib/stats/PeriodValues.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// The appointments of a period as the statistics read them (every status), in time order then
// id, with the salon's zone their hours and days are read in.
struct PeriodAppointments {
    QVariantList rows;             // at most stats::appointmentRowCap
    std::optional<QTimeZone> zone; // none: the machine's
    bool truncated = false;        // the read stopped at the cap: the period's later rows are missing
};

// How much of the working time of a period appointments take (stats::OccupationFigures), from
// the same rows as the dashboard's figures.
struct PeriodOccupation {
    stats::OccupationFigures figures;
    bool truncated = false; // the read stopped at the cap
};

// A results period's figures beside the previous period's (stats::previousPeriodOf), with the
// period's appointments they were made of (for its trend series): each period's rows read once.
struct ResultsStats {
    QVariantMap figures;
    QVariantMap previous;
    PeriodAppointments appointments;
};

class StatsService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit StatsService(backend::SupabaseClient *client = nullptr);

    // The application's one instance, on the process's client.
    static StatsService &instance();

    // The 25 figures of a past period (stats::pastKeys) of the salon whose owner is `ownerId`.
    // employeeId: empty or "all" = the whole salon, "me" = the signed-in user's appointments,
    // else that staff member's. Reviews and loyalty claims are the whole salon's whatever the
    // filter. locale: the language of weekday names ("fr", "es"); empty = "es". At most
    // stats::appointmentRowCap appointments are read; "truncated" says the cap was reached.
    QCoro::Task<QVariantMap> calculatePastStats(QString ownerId, DateTimeRange period,
                                                QString employeeId = {}, QString locale = {}) const;

    // calculatePastStats of the period and of the one before it, from one read of each period's
    // own rows and one of the salon's (its hours, market, members and group services).
    QCoro::Task<ResultsStats> calculateResultsStats(QString ownerId, DateTimeRange period,
                                                    QString employeeId = {},
                                                    QString locale = {}) const;

    // The 13 figures of a coming period (stats::futureKeys); arguments as above, except that
    // an empty locale means the program's default language.
    QCoro::Task<QVariantMap> calculateFutureStats(QString ownerId, DateTimeRange period,
                                                  QString employeeId = {},
                                                  QString locale = {}) const;

    // The rows the figures above are made of, read the same way (period bounds on the salon's
    // clock, the end standing for its whole day; staff filter as above), for the screens
    // that break a figure down.
    QCoro::Task<PeriodAppointments> readAppointments(QString ownerId, DateTimeRange period,
                                                     QString employeeId = {}) const;

    // The occupation of the period (stats::occupationOf): the occupied minutes of each member
    // who can be booked against the salon's open minutes of each (uncapped: overbooking passes
    // 100 %), per day as well. employeeId as above;
    // kind: what occupies time (visits and no-shows, or every booking not cancelled).
    QCoro::Task<PeriodOccupation> occupation(QString ownerId, DateTimeRange period,
                                             QString employeeId, stats::PeriodKind kind) const;

    // The salon's open minutes over every calendar day from the period's start day through its
    // end day, both included. A salon without opening hours (or without a row) is open 540
    // minutes Monday to Saturday.
    QCoro::Task<int> computeAvailableMinutes(QString ownerId, DateTimeRange period) const;

    // The salon's services with group booking on, keyed by id: those of every catalogue of the
    // salon, the owner's and each staff member's.
    QCoro::Task<stats::GroupServiceConfig> fetchGroupServiceConfig(QString ownerId) const;

    // The salon's zone, in which weightedOccupiedMinutes reads days and slot times; none (the
    // machine's zone) for a salon without a row or a market.
    QCoro::Task<std::optional<QTimeZone>> salonZone(QString ownerId) const;

    // See stats::weightedOccupiedMinutes and stats::resolveCapacity.
    static int weightedOccupiedMinutes(const QVariantList &rows,
                                       const stats::GroupServiceConfig &groups,
                                       const std::optional<QTimeZone> &zone,
                                       QMap<QDate, int> *byDayOut = nullptr);
    static int _resolveCapacity(const QVariantMap &service, const QDateTime &slotStart);

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
