/*
 * Measures booked time against open time. Stored opening hours become open minutes per weekday,
 * which are then summed over a run of days. Rows become OccupyingAppointment values, and their
 * minutes are added up, with rows of a group service that start at the same instant folded into
 * one slot weighted by how full it is. occupationOf does this for each member separately and
 * divides the total by every member's open minutes.
 */
#include "shared_lib/stats/Occupancy.h"

#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/stats/AppointmentKeys.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace brisq::shared::stats {

namespace {

namespace svc = tables::services;

// Open minutes of a weekday when the salon has no opening hours at all.
constexpr int kDefaultDayMinutes = 540;
// Minutes of an appointment whose duration is missing.
constexpr int kDefaultDuration = 30;

// The integer part of a stored number; nothing when the value is not a finite number.
std::optional<int> wholeNumber(const QVariant &value)
{
    const std::optional<double> number = detail::storedNumber(value);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // Truncates toward zero (2.9 gives 2, -1.5 gives -1) and clamps to the int range first, so the
    // conversion to int stays defined.
    return int(std::clamp(std::trunc(*number), double(INT_MIN), double(INT_MAX)));
}

// One group slot: the rows booked on one service at one instant.
struct GroupSlot {
    QDateTime start;
    // The duration of the first row met for the slot; rows met later only raise count.
    int duration = 0;
    int capacity = 1;
    int count = 0;
};

void addAt(const QDateTime &start, int minutes, int &total, QMap<QDate, int> *byDay)
{
    total += minutes;
    if (byDay)
        (*byDay)[start.date()] += minutes;
}

int sharedMinutes(const GroupSlot &slot)
{
    // For example, 3 rows in 4 places of a 60-minute slot gives 0.75, so 45 minutes; 1 of 4 over
    // 50 minutes gives 12.5, rounded to 13. More rows than places stops at the whole duration.
    const double share =
        slot.capacity > 0 ? std::clamp(double(slot.count) / slot.capacity, 0.0, 1.0) : 1.0;
    return int(std::lround(slot.duration * share));
}

} // namespace

WeekdayMinutes weekdayMinutesOf(const std::optional<QVariant> &openingHours)
{
    if (!openingHours || detail::storedNull(*openingHours))
        return {kDefaultDayMinutes,
                kDefaultDayMinutes,
                kDefaultDayMinutes,
                kDefaultDayMinutes,
                kDefaultDayMinutes,
                kDefaultDayMinutes,
                0};
    // A value that is present but not a map gives an empty week, so every day is 0 and the
    // defaults above do not apply.
    const QVariantMap week = detail::storedMap(*openingHours).value_or(QVariantMap());
    WeekdayMinutes minutes{};
    // weekdayKeys is indexed in the same Monday-first order as WeekdayMinutes.
    for (size_t day = 0; day < weekdayKeys.size(); ++day) {
        const auto entry = week.constFind(QString(weekdayKeys[day]));
        minutes[day] = entry == week.constEnd() ? 0 : DayOpening::fromMap(*entry).workedMinutes();
    }
    return minutes;
}

int availableMinutesOver(const WeekdayMinutes &week, QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;
    // Whole weeks at once, then the days left over: a long period costs no more than a short.
    const qint64 days = first.daysTo(last) + 1;
    // For example, 10 days from a Wednesday: one whole week's sum, then 3 leftover days at indices
    // 2, 3 and 4 (Wednesday to Friday).
    qint64 total =
        (days / 7) * (week[0] + week[1] + week[2] + week[3] + week[4] + week[5] + week[6]);
    const int firstWeekday = first.dayOfWeek() - 1;
    for (qint64 i = 0; i < days % 7; ++i)
        total += week[size_t((firstWeekday + i) % 7)];
    // The sum is built in 64 bits and clamped when it is narrowed to int.
    return int(std::clamp<qint64>(total, INT_MIN, INT_MAX));
}

int resolveCapacity(const QVariantMap &service, const QDateTime &slotStart)
{
    const int base = wholeNumber(service.value(svc::col::slot_capacity)).value_or(1);
    const std::optional<QVariantMap> overrides =
        detail::storedMap(service.value(svc::col::slot_capacity_overrides));
    if (!overrides)
        return base;
    // The override is looked up under the slot's wall-clock time in the shared time format; a
    // missing or non-numeric override falls back to base.
    const QString startKey = slotStart.time().toString(tables::timeFormat);
    return wholeNumber(overrides->value(startKey)).value_or(base);
}

std::optional<OccupyingAppointment> occupyingOf(const QVariantMap &row, const QDateTime &start)
{
    if (!start.isValid())
        return std::nullopt;
    const AppointmentKeys &col = appointmentKeys();
    const QVariant service = row.value(col.serviceId);
    const QVariant member = row.value(col.employeeId);
    // A null service or member becomes an empty string, which the counting reads as none; a
    // missing or non-numeric duration becomes 30.
    return OccupyingAppointment{start,
                                wholeNumber(row.value(col.duration)).value_or(kDefaultDuration),
                                detail::storedNull(service) ? QString() : service.toString(),
                                detail::storedNull(member) ? QString() : member.toString()};
}

int weightedOccupiedMinutes(const QList<OccupyingAppointment> &appointments,
                            const GroupServiceConfig &groups, QMap<QDate, int> *byDayOut)
{
    int total = 0;
    // Slots keyed by service and instant (not by the stored text, so one instant written two
    // ways is one slot), kept in the order first met.
    QHash<QPair<QString, qint64>, qsizetype> slotIndex;
    QList<GroupSlot> slots;
    for (const OccupyingAppointment &appointment : appointments) {
        // Rows without a service, or whose service is not a group service, count their whole
        // duration at once.
        const auto group = appointment.serviceId.isEmpty()
                               ? groups.constEnd()
                               : groups.constFind(appointment.serviceId);
        if (group == groups.constEnd()) {
            addAt(appointment.start, appointment.duration, total, byDayOut);
            continue;
        }
        // Keying on milliseconds since the epoch merges the same instant even when it is given in
        // another zone.
        const QPair<QString, qint64> key{appointment.serviceId,
                                         appointment.start.toMSecsSinceEpoch()};
        const auto known = slotIndex.constFind(key);
        if (known != slotIndex.constEnd()) {
            ++slots[*known].count;
            continue;
        }
        // The index is recorded before the append, so it points at the new slot.
        slotIndex.insert(key, slots.size());
        slots.append(GroupSlot{appointment.start, appointment.duration,
                               resolveCapacity(*group, appointment.start), 1});
    }
    // Group slots are added only after all rows have been seen, because a slot's share depends on
    // how many rows it finally has.
    for (const GroupSlot &slot : slots)
        addAt(slot.start, sharedMinutes(slot), total, byDayOut);
    return total;
}

int weightedOccupiedMinutes(const QVariantList &rows, const GroupServiceConfig &groups,
                            const std::optional<QTimeZone> &zone, QMap<QDate, int> *byDayOut)
{
    const AppointmentKeys &col = appointmentKeys();
    QList<OccupyingAppointment> appointments;
    appointments.reserve(rows.size());
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        const QDateTime instant = parseStoredInstant(row.value(col.appointmentDate));
        if (const auto appointment =
                occupyingOf(row, instant.isValid() ? atSalon(instant, zone) : QDateTime()))
            appointments.append(*appointment);
    }
    return weightedOccupiedMinutes(appointments, groups, byDayOut);
}

OccupationFigures occupationOf(const QList<OccupyingAppointment> &appointments,
                               const GroupServiceConfig &groups, const WorkingTime &working)
{
    QHash<QString, QList<OccupyingAppointment>> byMember;
    // Every working member is seeded here, so a member without appointments still adds open
    // minutes to the available total.
    for (const QString &member : working.members)
        byMember.insert(member, {});
    for (const OccupyingAppointment &appointment : appointments)
        byMember[appointment.memberId.isEmpty() ? working.unassigned : appointment.memberId]
            .append(appointment);

    OccupationFigures figures;
    const int perMember = std::max(working.minutesPerMember, 0);
    qint64 occupied = 0;
    for (auto member = byMember.cbegin(); member != byMember.cend(); ++member)
        occupied += weightedOccupiedMinutes(*member, groups, &figures.byDay);
    // For example, 3 members with 2700 open minutes each give 8100 available.
    const qint64 available = qint64(perMember) * byMember.size();
    figures.occupiedMinutes = int(std::min<qint64>(occupied, INT_MAX));
    figures.availableMinutes = int(std::min<qint64>(available, INT_MAX));
    // The rate uses the 64-bit values before capping; for example, 4050 occupied of 8100 gives 50.
    figures.rate = available > 0 ? double(occupied) / double(available) * 100 : 0;
    return figures;
}

} // namespace brisq::shared::stats
