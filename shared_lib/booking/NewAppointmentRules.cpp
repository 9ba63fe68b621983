/*
 * Reads `services` rows into ServiceOffer values with fixed defaults and picks the first one still
 * open to booking. It derives the next session's number, series and price from earlier confirmed
 * appointments. It lists the response windows that fit before a start, expands a repeating series
 * into start times, and decides whether a price is final or a range.
 */
#include "shared_lib/booking/NewAppointmentRules.h"

#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brisq::shared {

namespace {
namespace svc = tables::services;
namespace appt = tables::appointments;
using detail::storedNumber;

// The column's value, else the value under its camelCase key.
QVariant columnOrLegacy(const QVariantMap &row, QLatin1StringView column)
{
    // Unlike appointmentValue, this knows no renames, only the camelCase alias. A present but null
    // column still hides the alias.
    const QString key(column);
    if (row.contains(key))
        return row.value(key);
    return row.value(brisq::detail::_camel(key));
}

// A number, or text holding one.
std::optional<double> amountOf(const QVariant &value)
{
    if (const std::optional<double> number = storedNumber(value))
        return number;
    if (const std::optional<QString> text = detail::storedText(value)) {
        bool ok = false;
        const double parsed = text->trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

std::optional<int> wholeOf(const QVariant &value)
{
    // Truncates toward zero: 45.9 gives 45, and "45" gives 45. Unreadable or non-finite values
    // give nullopt, so the caller's default applies, unlike wholeMinutes, which gives 0.
    const std::optional<double> amount = amountOf(value);
    if (!amount || !std::isfinite(*amount))
        return std::nullopt;
    return int(std::trunc(*amount));
}

QString textOf(const QVariantMap &row, QLatin1StringView column)
{
    return detail::storedText(columnOrLegacy(row, column)).value_or(QString());
}

bool flagOf(const QVariantMap &row, QLatin1StringView column)
{
    return detail::storedTrue(columnOrLegacy(row, column));
}

} // namespace

ServiceOffer ServiceOffer::fromRow(const QVariantMap &row)
{
    ServiceOffer s;
    s.id = textOf(row, svc::col::id);
    s.name = textOf(row, svc::col::name);
    s.priceType = textOf(row, svc::col::price_type);
    // An empty or missing price type means fixed.
    if (s.priceType.isEmpty())
        s.priceType = QString(svc::price_type::fixed);
    s.price = amountOf(columnOrLegacy(row, svc::col::price));
    s.priceMin = amountOf(columnOrLegacy(row, svc::col::price_min));
    s.priceMax = amountOf(columnOrLegacy(row, svc::col::price_max));
    // The defaults are duration 30, buffer 0, session count 2, and 0 for both booking figures.
    s.durationMinutes = wholeOf(columnOrLegacy(row, svc::col::duration)).value_or(30);
    s.bufferMinutes = wholeOf(columnOrLegacy(row, svc::col::buffer_time)).value_or(0);
    s.isMultiSession = flagOf(row, svc::col::is_multi_session);
    s.sessionCount = wholeOf(columnOrLegacy(row, svc::col::session_count)).value_or(2);
    s.hasQuantityLimit = flagOf(row, svc::col::has_quantity_limit);
    s.maxBookings = wholeOf(columnOrLegacy(row, svc::col::max_bookings)).value_or(0);
    s.bookingCount = wholeOf(columnOrLegacy(row, svc::col::booking_count)).value_or(0);
    s.groupBookingEnabled = flagOf(row, svc::col::group_booking_enabled);
    return s;
}

bool ServiceOffer::isFull() const
{
    // A maxBookings of 0 means no limit even when the limit flag is on. With max 5 and count 5,
    // the service is full.
    return hasQuantityLimit && maxBookings > 0 && bookingCount >= maxBookings;
}

bool ServiceOffer::priceIsFixed() const
{
    return priceType == svc::price_type::fixed;
}

bool ServiceOffer::pricedFrom() const
{
    return priceType == svc::price_type::from;
}

bool ServiceOffer::pricedRange() const
{
    return priceType == svc::price_type::range;
}

QList<ServiceOffer> serviceOffersOf(const QVariantList &rows)
{
    QList<ServiceOffer> services;
    services.reserve(rows.size());
    // A non-map element turns into an empty map, giving an offer made entirely of defaults.
    for (const QVariant &row : rows)
        services.append(ServiceOffer::fromRow(row.toMap()));
    return services;
}

std::optional<ServiceOffer> firstChoosableService(const QList<ServiceOffer> &services)
{
    // Returns nullopt for an empty list or when every service is full.
    const auto open = std::find_if(services.begin(), services.end(),
                                   [](const ServiceOffer &s) { return !s.isFull(); });
    if (open == services.end())
        return std::nullopt;
    return *open;
}

SessionInfo sessionInfoAfter(const QVariantList &earlierConfirmed, int totalSessions)
{
    SessionInfo info;
    // Two earlier confirmed sessions make this session number 3, whatever their dates.
    info.sessionNumber = int(earlierConfirmed.size()) + 1;
    info.totalSessions = totalSessions;
    QVariantMap newest;
    QDateTime newestStart;
    for (const QVariant &value : earlierConfirmed) {
        const QVariantMap row = value.toMap();
        const QDateTime start =
            parseStoredInstant(appointmentValue(row, appt::col::appointment_date));
        // The first row is taken as a starting point even with an unreadable start. Any later row
        // with a valid start replaces it when no valid start is held yet or when the new start is
        // later.
        if (newest.isEmpty() ||
            (start.isValid() && (!newestStart.isValid() || start > newestStart))) {
            newest = row;
            newestStart = start;
        }
    }
    if (!newest.isEmpty()) {
        info.seriesId =
            detail::storedText(appointmentValue(newest, appt::col::series_id)).value_or(QString());
        // The price stays nullopt when the newest row stores none.
        info.price = amountOf(appointmentValue(newest, appt::col::next_session_price));
    }
    return info;
}

QList<int> availableWindowChoices(const std::optional<QDateTime> &start, const QDateTime &now)
{
    QList<int> choices;
    // Integer division drops leftover seconds before converting to hours: 90 minutes 30 seconds
    // gives 1.5 hours. With no start, every window fits; a start already past gives a negative
    // figure.
    const double hoursLeft =
        start ? double(now.secsTo(*start) / 60) / 60.0 : std::numeric_limits<double>::infinity();
    for (const int hours : responseWindowHours) {
        if (hours <= hoursLeft)
            choices.append(hours);
    }
    return choices;
}

int intervalDays(SeriesFrequency frequency)
{
    // Monthly means a fixed 30 days, not the same day of the next month.
    switch (frequency) {
    case SeriesFrequency::Weekly:
        return 7;
    case SeriesFrequency::Biweekly:
        return 14;
    case SeriesFrequency::Monthly:
        break;
    }
    return 30;
}

QList<QDateTime> occurrenceStarts(const QDateTime &start, SeriesFrequency frequency, int count)
{
    QList<QDateTime> starts;
    // Weekly with count 3 gives start, start plus 7 days and start plus 14 days. A count of 0 or
    // less gives an empty list.
    for (int k = 0; k < count; ++k)
        starts.append(start.addDays(qint64(k) * intervalDays(frequency)));
    return starts;
}

PriceChoice priceFor(const ServiceOffer &service, const std::optional<SessionInfo> &session)
{
    // Without a session, the price is chosen as for a first or single booking.
    const int sessionNumber = session ? session->sessionNumber : 1;
    const double listed = service.price.value_or(0.0);
    // A later session of a multi-session service takes the price stored for the next session,
    // flagged false.
    if (service.isMultiSession && sessionNumber > 1 && session && session->price)
        return {*session->price, false, std::nullopt, std::nullopt};
    // Fixed prices, and later sessions with no stored price, use the listed price (0 when
    // missing), flagged false.
    if (service.priceIsFixed() || (service.isMultiSession && sessionNumber != 1))
        return {listed, false, std::nullopt, std::nullopt};
    // Every other case, such as "from" or "range", returns the listed price flagged true, together
    // with the service's minimum and maximum.
    return {listed, true, service.priceMin, service.priceMax};
}

} // namespace brisq::shared
