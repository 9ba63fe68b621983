#include "shared_lib/profile/BookingHorizon.h"

namespace brisq::shared {

std::optional<QDate> bookingHorizonOf(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate().isValid() ? std::optional<QDate>(stored.toDate()) : std::nullopt;
    const QDate date = QDate::fromString(stored.toString().trimmed(), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QVariant storedBookingHorizon(const std::optional<QDate> &horizon)
{
    if (!horizon || !horizon->isValid())
        return QVariant(); // null: no limit
    return horizon->toString(Qt::ISODate);
}

QDate addCalendarMonths(const QDate &from, int months)
{
    if (!from.isValid())
        return {};
    const int monthIndex = from.month() - 1 + months;
    const int year = from.year() + (monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12);
    const int month = ((monthIndex % 12) + 12) % 12 + 1;
    // The first of the target month, then the days: an overflowing day runs on into the next.
    return QDate(year, month, 1).addDays(from.day() - 1);
}

} // namespace brisq::shared
