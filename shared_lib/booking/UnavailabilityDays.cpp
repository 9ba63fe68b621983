/*
 * Picks out the unavailability rules that touch one day, and tells whether any of them closes that
 * day whole. Both public functions walk the rules in list order and share appliesOn. appliesOn
 * reads a recurring rule by its weekday list and a punctual rule by its start and end dates.
 * isClosedAllDayOn adds closesWholeDay, so a day counts as closed only when a single rule both
 * applies and closes the whole day.
 */
#include "shared_lib/booking/UnavailabilityDays.h"

#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"

#include <algorithm>

namespace brisq::shared {

namespace {

namespace rule = tables::unavailabilities;

// The date part of a stored "yyyy-MM-dd" (or an ISO date-time); invalid when unreadable.
QDate datePartOf(const QVariant &value)
{
    const std::optional<QString> text = detail::storedText(value);
    // left(10) keeps only the date part of an ISO date-time, so a time or zone suffix does not
    // make fromString fail; a missing or non-text value gives an invalid QDate.
    return text ? QDate::fromString(text->left(10), Qt::ISODate) : QDate();
}

bool appliesOn(const QVariantMap &r, QDate day)
{
    const QString type = r.value(rule::col::type).toString();
    if (type == rule::type::recurring) {
        const std::optional<QVariantList> days = detail::storedList(r.value(rule::col::days));
        if (!days)
            return false;
        // Each entry in the list is compared as text against the day's weekday key, so the stored
        // list must hold that same key form.
        const QString key = weekdayKeyOf(day);
        return std::any_of(days->cbegin(), days->cend(),
                           [&key](const QVariant &d) { return d.toString() == key; });
    }
    if (type == rule::type::punctual) {
        const QDate start = datePartOf(r.value(rule::col::start_date));
        if (!start.isValid())
            return false;
        QDate end = datePartOf(r.value(rule::col::end_date));
        if (!end.isValid())
            end = start;
        // An end date before the start date gives an empty range, so such a rule applies on no
        // day.
        return start <= day && day <= end;
    }
    return false;
}

bool closesWholeDay(const QVariantMap &r)
{
    // A null start time counts as whole-day even when full_day is false or absent, so a timed rule
    // must store its start time.
    return detail::storedTrue(r.value(rule::col::full_day)) ||
           detail::storedNull(r.value(rule::col::start_time));
}

} // namespace

QVariantList unavailabilityRulesOn(const QVariantList &rules, QDate day)
{
    QVariantList applying;
    for (const QVariant &r : rules) {
        if (appliesOn(r.toMap(), day))
            applying.append(r);
    }
    return applying;
}

bool isClosedAllDayOn(const QVariantList &rules, QDate day)
{
    return std::any_of(rules.cbegin(), rules.cend(), [day](const QVariant &r) {
        const QVariantMap map = r.toMap();
        return appliesOn(map, day) && closesWholeDay(map);
    });
}

} // namespace brisq::shared
