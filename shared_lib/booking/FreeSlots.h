#pragma once

// The free-slot search of one person on one salon day, on the rows the backend returned.
// BookingService::getAvailableSlots reads the rows and hands them over:
//
//   const auto zone = salonLocation(owner.value(professionals::col::market).toString(), label);
//   SlotSearchDay day = slotSearchDay(owner, wantedDay, zone);      // may throw
//   if (day.hasNoSlots()) return {};                                // no further reads
//   FreeSlotInputs in{day, shopRules, personalRules, bookedRows, duration, brisq::nowUtc()};
//   return computeFreeSlots(in);                                    // may throw
//
// with the reads bounded by day.boundsUtc(). Both steps throw on unreadable data; the
// service logs and answers an empty list.
#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/booking/SlotArithmetic.h"

#include <QDate>
#include <QDateTime>
#include <QLatin1StringView>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// The salon day a search is about, decided by the owner's `professionals` row alone.
struct SlotSearchDay {
    std::optional<QTimeZone> zone; // the salon's; none: the machine's
    QDateTime day;                 // midnight of the wanted date in that zone
    QLatin1StringView weekdayKey;  // "monday" … "sunday"
    DayOpening opening;            // that weekday's hours
    bool beyondHorizon = false;    // after `max_advance_booking_date` (that date is bookable)

    // No slot can be free: the salon is closed that weekday or the day is past the horizon.
    bool hasNoSlots() const { return beyondHorizon || opening.closed(); }
    // The bounds of the day's booked-slot read.
    UtcDayBounds boundsUtc() const { return dayBoundsUtc(day, zone); }
};

// The day of `wanted` (its own year, month and day) in the salon's zone, with the opening of
// its weekday from `opening_hours` (09:00–18:00 when the row, the column or the day is
// missing) and the horizon from `max_advance_booking_date`. An empty map stands for a missing
// row. Throws BookingFormatError when the horizon is set but is not a date.
SlotSearchDay slotSearchDay(const QVariantMap &ownerRow, const QDateTime &wanted,
                            const std::optional<QTimeZone> &zone);

// A date as rows carry it ("yyyy-MM-dd", or a date-time whose own date is taken); an invalid
// QDate when the value is not such a text.
QDate parseStoredDate(const QVariant &value);

// Everything the search needs once the rows are read. Rows are string-keyed maps as the
// backend returns them.
struct FreeSlotInputs {
    SlotSearchDay day;
    QVariantList shopRules;     // `unavailabilities` of the owner with scope "shop"
    QVariantList personalRules; // `unavailabilities` of the person who serves (empty: none read)
    QVariantList bookedRows;    // that person's "confirmed" `booked_slots` within the day's bounds
    // How long the appointment holds the person: its duration and buffer, as the booked
    // slot it would write (`total_duration`), so every start offered can be booked.
    int durationMinutes = 0;
    QDateTime now;              // from the application clock
};

// The bookable starts, in order, labelled "HH:mm" in the salon's zone. Blocked are the day's
// effective breaks, the times the rules take (salon rules first; a rule taking the whole day
// leaves no slot) and the booked slots; nothing starts before now + 30 minutes.
//
// Rules: "punctual" applies from `start_date` to `end_date` (missing: the same day), and
// takes the whole day when `full_day` is true or a time is missing, else `start_time` to
// `end_time`. "recurring" applies on the weekdays listed in `days`, and takes the whole day
// when `full_day` is true, nothing when a time is missing, else `start_time` to `end_time`.
// Other types are ignored.
//
// Throws BookingFormatError for an unreadable rule date or time or a rule of the wrong shape,
// std::invalid_argument for a duration below one minute.
QList<AvailableSlot> computeFreeSlots(const FreeSlotInputs &inputs);

} // namespace brisq::shared
