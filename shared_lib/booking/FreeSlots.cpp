/*
 * Works out one salon day's free start times from the owner row, the unavailability rules and the
 * booked rows. slotSearchDay settles the date, weekday, opening and horizon. computeFreeSlots
 * collects blocked intervals in order: effective breaks, salon rules, personal rules, then booked
 * slots. It passes them to computeAvailableSlots with the earliest start set to now plus the lead
 * time. Any unreadable date, time or rule shape throws BookingFormatError, carrying one of the two
 * messages and a description of the offending value.
 */
#include "shared_lib/booking/FreeSlots.h"

#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"

namespace brisq::shared {

namespace {
namespace rule = tables::unavailabilities;
namespace owner = tables::professionals::col;

const QString kDateMessage = QStringLiteral("Date attendue au format yyyy-MM-dd");
const QString kRuleMessage = QStringLiteral("Règle d'indisponibilité illisible");

QString describe(const QVariant &value)
{
    // Values whose text is empty, such as lists or maps, are described by their type name instead.
    return value.toString().isEmpty() ? QString::fromLatin1(value.typeName()) : value.toString();
}

// A date that must be readable.
QDate requiredDate(const QVariant &value)
{
    const QDate date = parseStoredDate(value);
    if (!date.isValid())
        throw BookingFormatError(kDateMessage, describe(value));
    return date;
}

// What one list of rules does to the day.
struct RuleEffect {
    bool wholeDay = false;
    QList<BlockedInterval> intervals;
};

// Both times must be text. The error always describes start_time, even when end_time is the bad
// one.
void addTimes(const QVariantMap &row, const SlotSearchDay &day, RuleEffect &effect)
{
    const auto start = detail::storedText(row.value(rule::col::start_time));
    const auto end = detail::storedText(row.value(rule::col::end_time));
    if (!start || !end)
        throw BookingFormatError(kRuleMessage, describe(row.value(rule::col::start_time)));
    effect.intervals.append(
        {normalizeTime(day.day, *start, day.zone), normalizeTime(day.day, *end, day.zone)});
}

bool timesMissing(const QVariantMap &row)
{
    // Absent and null both count as missing.
    return detail::storedNull(row.value(rule::col::start_time)) ||
           detail::storedNull(row.value(rule::col::end_time));
}

bool punctualApplies(const QVariantMap &row, QDate date)
{
    // start_date is required. A null end_date makes the rule cover that single day, and both ends
    // are inclusive: a rule from the 3rd to the 5th applies on the 5th.
    const QDate from = requiredDate(row.value(rule::col::start_date));
    const QVariant endValue = row.value(rule::col::end_date);
    const QDate to = detail::storedNull(endValue) ? from : requiredDate(endValue);
    return date >= from && date <= to;
}

bool recurringApplies(const QVariantMap &row, QLatin1StringView weekdayKey)
{
    // A null days list means the rule never applies, a non-list throws, and only text entries
    // equal to the weekday key match.
    const QVariant days = row.value(rule::col::days);
    if (detail::storedNull(days))
        return false;
    const auto list = detail::storedList(days);
    if (!list)
        throw BookingFormatError(kRuleMessage, describe(days));
    return std::any_of(list->cbegin(), list->cend(), [&](const QVariant &key) {
        return detail::storedText(key) == QString(weekdayKey);
    });
}

// Stops at the first rule that takes the whole day.
void applyRules(const QVariantList &rows, const SlotSearchDay &day, RuleEffect &effect)
{
    // Each element must be a map. A missing or unknown type reads as empty and matches neither
    // branch, so the rule is skipped.
    for (const QVariant &element : rows) {
        const auto row = detail::storedMap(element);
        if (!row)
            throw BookingFormatError(kRuleMessage, describe(element));
        const QString type = detail::storedText(row->value(rule::col::type)).value_or(QString());
        const bool fullDay = detail::storedTrue(row->value(rule::col::full_day));
        if (type == rule::type::punctual) {
            if (!punctualApplies(*row, day.day.date()))
                continue;
            // For a punctual rule, a missing time blocks the whole day. For a recurring rule, a
            // missing time blocks nothing.
            if (fullDay || timesMissing(*row)) {
                effect.wholeDay = true;
                // Returning early means later rules are never parsed, so an unreadable rule after
                // a whole-day rule does not throw.
                return;
            }
            addTimes(*row, day, effect);
        } else if (type == rule::type::recurring) {
            if (!recurringApplies(*row, day.weekdayKey))
                continue;
            if (fullDay) {
                effect.wholeDay = true;
                return;
            }
            if (!timesMissing(*row))
                addTimes(*row, day, effect);
        }
    }
}
} // namespace

// Non-text gives an invalid date. ISO dates are tried first, then a full instant whose date part
// is taken.
QDate parseStoredDate(const QVariant &value)
{
    const auto text = detail::storedText(value);
    if (!text)
        return {};
    const QString trimmed = text->trimmed();
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid())
        return date;
    return parseStoredInstant(trimmed).date();
}

SlotSearchDay slotSearchDay(const QVariantMap &ownerRow, const QDateTime &wanted,
                            const std::optional<QTimeZone> &zone)
{
    SlotSearchDay result;
    result.zone = zone;
    result.day = calendarDayIn(wanted, zone);
    result.weekdayKey = weekdayKeyOf(result.day.date());

    const QVariant horizon = ownerRow.value(owner::max_advance_booking_date);
    // Only a set horizon is checked, and an unreadable one throws. The horizon date itself stays
    // bookable because the test is strictly later.
    if (!detail::storedNull(horizon))
        result.beyondHorizon = result.day.date() > requiredDate(horizon);

    const auto week = detail::storedMap(ownerRow.value(owner::opening_hours));
    // A missing or non-map opening_hours passes an invalid QVariant, leaving the default to
    // DayOpening::fromMap.
    result.opening = DayOpening::fromMap(week ? week->value(result.weekdayKey) : QVariant());
    return result;
}

QList<AvailableSlot> computeFreeSlots(const FreeSlotInputs &in)
{
    const SlotSearchDay &day = in.day;
    // Closed or out-of-horizon days return before any rule is parsed, so bad rules cannot throw
    // for them.
    if (day.hasNoSlots())
        return {};
    const QDateTime opening = normalizeTime(day.day, day.opening.open(), day.zone);
    const QDateTime closing = normalizeTime(day.day, day.opening.close(), day.zone);

    RuleEffect blocked;
    for (const OpeningBreak &b : day.opening.effectiveBreaks()) {
        blocked.intervals.append({normalizeTime(day.day, b.start(), day.zone),
                                  normalizeTime(day.day, b.end(), day.zone)});
    }
    // Salon rules come first. When they take the whole day, the personal rules are not read.
    for (const QVariantList *rules : {&in.shopRules, &in.personalRules}) {
        applyRules(*rules, day, blocked);
        if (blocked.wholeDay)
            return {};
    }
    for (const BookedInterval &booked : bookedIntervalsFromRows(in.bookedRows, day.zone))
        blocked.intervals.append({booked.start, booked.end()});

    // The lead time applies to the current instant, not to the day's opening.
    const QDateTime earliest = in.now.addSecs(qint64(bookingLeadTimeMinutes) * 60);
    return computeAvailableSlots(opening, closing, earliest, blocked.intervals, in.durationMinutes);
}

} // namespace brisq::shared
