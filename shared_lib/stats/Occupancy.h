#pragma once

// How much of the salon's opening time the booked appointments take: the open minutes of
// each weekday and of a run of days, the places of a group slot, and the minutes appointments
// occupy when the places of a group slot are only partly taken. Pure: the rows are given.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <optional>

namespace brisq::shared::stats {

// The salon's group services, keyed by service id: each `services` row with `id`,
// `slot_capacity` and `slot_capacity_overrides`.
using GroupServiceConfig = QHash<QString, QVariantMap>;

// Open minutes of each weekday, Monday first: weekdayMinutes[QDate::dayOfWeek() - 1].
using WeekdayMinutes = std::array<int, 7>;

// The open minutes of each weekday of a stored `opening_hours` value: the worked minutes of
// each day's entry (DayOpening), 0 for a day the value lacks. Without a value (no salon row,
// or a null column): Monday to Saturday 540 minutes, Sunday 0.
WeekdayMinutes weekdayMinutesOf(const std::optional<QVariant> &openingHours);

// The open minutes of every calendar day from `first` through `last`, both included; 0 when
// `last` comes before `first`.
int availableMinutesOver(const WeekdayMinutes &week, QDate first, QDate last);

// The places of a group slot of `service` starting at `slotStart` (the salon's wall-clock
// time): the override under its "HH:mm" when that is a number, else `slot_capacity`, else 1;
// integer parts.
int resolveCapacity(const QVariantMap &service, const QDateTime &slotStart);

// The minutes the rows (`appointment_date`, `duration`, `service_id`) occupy. A row counts its
// `duration` (30 when missing); rows of a group service starting at the same instant share one
// slot, which counts its first row's duration × min(rows / places, 1), rounded half away from
// zero (the whole duration when it has no places). Rows without a readable date count nothing.
// Days and slot times are the salon's (`zone`; none: the machine's). When `byDayOut` is given,
// each count is also added to its calendar day there.
int weightedOccupiedMinutes(const QVariantList &rows, const GroupServiceConfig &groups,
                            const std::optional<QTimeZone> &zone,
                            QMap<QDate, int> *byDayOut = nullptr);

// One appointment as the occupation counts it.
struct OccupyingAppointment {
    QDateTime start; // on the salon's clock
    int duration = 0;
    QString serviceId; // empty: none
    QString memberId;  // `employee_id`; empty: none
};

// The appointment of a row whose start was read already (`duration` 30 when missing); none
// without a valid start.
std::optional<OccupyingAppointment> occupyingOf(const QVariantMap &row, const QDateTime &start);

// weightedOccupiedMinutes of appointments read already.
int weightedOccupiedMinutes(const QList<OccupyingAppointment> &appointments,
                            const GroupServiceConfig &groups, QMap<QDate, int> *byDayOut = nullptr);

// Whose open time the occupation is measured against. Every member who can be booked is open
// the salon's hours: the owner when they take bookings personally and each bookable active
// staff member for the whole salon, the one member under a staff filter, and anyone else whose
// appointments are counted (a member who left since, an owner booked after all).
// Appointments without a member are the `unassigned` member's (the owner's).
struct WorkingTime {
    int minutesPerMember = 0; // the salon's open minutes over the period
    QStringList members;
    QString unassigned;
};

// How much of the members' open time appointments take.
struct OccupationFigures {
    // The members' weighted minutes, uncapped: a member booked beyond the hours (in parallel,
    // or on a closed day) takes the rate past 100, as an overbooked salon is.
    int occupiedMinutes = 0;
    int availableMinutes = 0; // minutesPerMember × the members
    double rate = 0;          // occupied ÷ available × 100, 0 without open time
    // The weighted minutes booked on each calendar day, every member together, uncapped.
    QMap<QDate, int> byDay;
};

OccupationFigures occupationOf(const QList<OccupyingAppointment> &appointments,
                               const GroupServiceConfig &groups, const WorkingTime &working);

} // namespace brisq::shared::stats
