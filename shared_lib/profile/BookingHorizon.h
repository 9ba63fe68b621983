#pragma once

// The salon's booking horizon: the last day on which clients may book (`max_advance_booking_date`
// of the owner's row, "yyyy-MM-dd"), or none for no limit. The free-slot computation reads it;
// the profile's horizon sheet is its only writer (ProfileService::setBookingHorizon).
//
//   const std::optional<QDate> horizon = bookingHorizonOf(row.value("max_advance_booking_date"));
//   const QDate inThreeMonths = addCalendarMonths(QDate::currentDate(), 3);
#include <QDate>
#include <QVariant>

#include <optional>

namespace brisq::shared {

// The presets and the date picker's range, in days from today.
inline constexpr int kHorizonPickerDays = 1095;
inline constexpr int kHorizonDefaultDays = 30;

// The stored value as a date; none when missing, empty or unparsable.
std::optional<QDate> bookingHorizonOf(const QVariant &stored);

// The value to store: the date as "yyyy-MM-dd", or null for no limit.
QVariant storedBookingHorizon(const std::optional<QDate> &horizon);

// The calendar date with the same day `months` months later; a day the target month lacks rolls
// over into the following month (31 January + 1 month is 3 March, 2 March in a leap year), as
// QDate::addMonths would not (it clamps to the month's last day).
QDate addCalendarMonths(const QDate &from, int months);

} // namespace brisq::shared
