#pragma once

// The figures of a period from its rows, as the string-keyed maps of StatsService (keys in
// shared_lib/constants/StatsKeys.h). Pure: the rows and the salon's capacity are given, so the
// figures can be checked on hand-made rows and timed alone.
//
// An appointment row is read as: `price` (missing 0), `original_price` (missing: the price),
// `discount_percent` (integer part, missing 0), `status` (missing "confirmed"),
// `appointment_date` (unreadable: the row counts in no figure but a forecast's cancellations),
// `service_name` (missing "Autre"), `client_id`, `is_loyalty_reward` and `has_review` (only
// true counts), `id`, `prepayment_status`, `prepayment_amount`, `cancel_reason`.
#include "shared_lib/stats/Occupancy.h"
#include "shared_lib/stats/PeriodValues.h"

#include <QLocale>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared::stats {

// What a period's figures are made of.
struct PeriodRows {
    // As the appointment read returned them (at most appointmentRowCap: more reads as cut).
    QVariantList appointments;
    // `reviews` rows (`appointment_id`, `rating`) and `loyalty_claims` rows (`reward_type`,
    // `service_price`) of the period; a forecast reads neither.
    QVariantList reviews;
    QVariantList loyaltyClaims;
    // The salon's open minutes over the period's days (each member working is open as long),
    // the members working (see WorkingTime; rows name their own too) and the salon's group
    // services.
    int availableMinutes = 0;
    QStringList members;
    QString unassignedMember; // whose appointments without a member are: the owner
    GroupServiceConfig groups;
    // The salon's zone (none: the machine's): hours, weekdays and days are read there.
    std::optional<QTimeZone> zone;
    // The language of weekday names.
    QLocale locale;
};

// The 25 figures of a past period (stats::pastKeys). Visits that took place are the
// appointments "confirmed" (or without status) and "completed"; a "pending" one counts nowhere.
QVariantMap pastStatsOf(const PeriodRows &rows);

// The 13 figures of a coming period (stats::futureKeys): every dated appointment not
// "cancelled" is booked.
QVariantMap futureStatsOf(const PeriodRows &rows);

// The appointments whose time counts as occupied: for results the visits and the no-shows,
// for a forecast every appointment not "cancelled". Rows without a readable date are left out.
QList<OccupyingAppointment> occupyingAppointmentsOf(const QVariantList &rows, PeriodKind kind,
                                                    const std::optional<QTimeZone> &zone);

// The occupation figures of the period's rows, as the dashboard's "tauxOccupation" reads them.
OccupationFigures occupationOf(const PeriodRows &rows, PeriodKind kind);

} // namespace brisq::shared::stats
