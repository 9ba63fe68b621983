/*
 * Turns stored times and rows into instants and walks a day for free starts. normalizeTime and
 * dayBoundsUtc both use wallClock, which builds an instant from a date and minutes since midnight
 * in the zone picked by zoneFor, so both treat daylight-saving gaps alike. Booked rows become
 * BookedIntervals through parseStoredInstant, and isSlotFree tests overlap against them.
 * computeAvailableSlots works on millisecond epoch values and converts back to wall-clock time
 * only for the labels of kept slots.
 */
#include "shared_lib/booking/SlotArithmetic.h"

#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace brisq::shared {

namespace {
namespace col = tables::booked_slots::col;

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kDayMinutes = 24 * 60;

// The zone a computation uses: the given location, else the zone `day` carries.
std::optional<QTimeZone> zoneFor(const QDateTime &day, const std::optional<QTimeZone> &location)
{
    // An explicit location wins. A day in UTC or with a fixed offset is not Qt::TimeZone, so it
    // falls through to the machine's zone rather than to that offset.
    if (location)
        return location;
    if (day.timeSpec() == Qt::TimeZone)
        return day.timeZone();
    return std::nullopt;
}

QDateTime wallClockAt(QDate date, QTime time, const std::optional<QTimeZone> &zone)
{
    return zone ? QDateTime(date, time, *zone) : QDateTime(date, time, Qt::LocalTime);
}

// The wall-clock time `minutes` after the start of `date` (rolling over into later days). A
// time skipped by a daylight-saving jump reads as the same time elapsed since midnight, which
// lands just after the jump.
QDateTime wallClock(QDate date, qint64 minutes, const std::optional<QTimeZone> &zone)
{
    // Whole days carry into the date: "30:15" is 1815 minutes, one day plus 375, so 06:15 of the
    // next date. Minutes are never negative here, because decimalDigits yields only non-negative
    // values.
    const QDate day = date.addDays(minutes / kDayMinutes);
    const int ofDay = int(minutes % kDayMinutes);
    QDateTime result = wallClockAt(day, QTime(ofDay / 60, ofDay % 60), zone);
    // An invalid result means the wall time does not exist, as inside a spring-forward gap.
    // Midnight plus the elapsed seconds then reads 02:30 in a one-hour gap starting at 02:00 as
    // 03:30.
    if (!result.isValid())
        result = wallClockAt(day, QTime(0, 0), zone).addSecs(qint64(ofDay) * 60);
    return result;
}

[[noreturn]] void throwTimeFormat(const QString &text)
{
    throw BookingFormatError(timeFormatMessage, text);
}
} // namespace

BookingFormatError::BookingFormatError(const QString &message, const QString &source)
    : std::runtime_error((message + QStringLiteral(" : ") + source).toStdString())
    , m_message(message)
    , m_source(source)
{
}

QDateTime normalizeTime(const QDateTime &day, const QString &hhmm,
                        const std::optional<QTimeZone> &location)
{
    // Only the first two parts are read, so "09:30:00" is 09:30. Fewer than two parts, as in
    // "0930", throws.
    const QList<QStringView> parts = QStringView(hhmm).split(u':');
    if (parts.size() < 2)
        throwTimeFormat(hhmm);
    const auto hours = detail::decimalDigits(parts[0]);
    const auto minutes = detail::decimalDigits(parts[1]);
    // Signs and spaces are not skipped, so " 9:00" or "+9:00" throws here.
    if (!hours || !minutes)
        throwTimeFormat(hhmm);
    const QDateTime result =
        wallClock(day.date(), qint64(*hours) * 60 + *minutes, zoneFor(day, location));
    // The result can still be invalid, for instance when the date of day is invalid.
    if (!result.isValid())
        throwTimeFormat(hhmm);
    return result;
}

UtcDayBounds dayBoundsUtc(const QDateTime &day, const std::optional<QTimeZone> &location)
{
    const auto zone = zoneFor(day, location);
    const QDateTime start = wallClock(day.date(), 0, zone);
    const QDateTime end = wallClock(day.date().addDays(1), 0, zone);
    // Both bounds are converted to UTC before formatting, so both texts end in "Z".
    return {start.toUTC().toString(Qt::ISODateWithMs), end.toUTC().toString(Qt::ISODateWithMs)};
}

QDateTime parseStoredInstant(const QVariant &value)
{
    const auto text = detail::storedText(value);
    // Surrounding whitespace is trimmed. A blank text, or a value that is not a QString, gives an
    // invalid instant.
    if (!text || text->trimmed().isEmpty())
        return {};
    // Without an offset or "Z", the text is read as local time.
    return QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
}

std::optional<BookedInterval> BookedInterval::fromRow(const QVariantMap &row,
                                                      const std::optional<QTimeZone> &location)
{
    const QDateTime instant = parseStoredInstant(row.value(col::appointment_date));
    if (!instant.isValid())
        return std::nullopt;
    BookedInterval interval;
    // Converting keeps the instant but expresses it in the salon's zone, so start.time() reads as
    // the salon's wall-clock time.
    interval.start = location ? instant.toTimeZone(*location) : instant.toLocalTime();
    // A length that is not a number counts as missing: the booking still blocks its start.
    const auto minutes = detail::storedNumber(row.value(col::total_duration));
    // 45.9 becomes 45 and −3.2 becomes −3, and 1e12 is clamped to INT_MAX before the int cast. A
    // text such as "45" is not a number for storedNumber and leaves the 30-minute default.
    if (minutes && std::isfinite(*minutes))
        interval.durationMinutes =
            int(std::clamp(std::trunc(*minutes), double(INT_MIN), double(INT_MAX)));
    return interval;
}

QList<BookedInterval> bookedIntervalsFromRows(const QVariantList &rows,
                                              const std::optional<QTimeZone> &location)
{
    QList<BookedInterval> intervals;
    for (const QVariant &row : rows) {
        const auto map = detail::storedMap(row);
        // Rows that are not map-like, and rows without a readable date, are skipped, so one bad
        // row does not drop the others.
        if (!map)
            continue;
        if (auto interval = BookedInterval::fromRow(*map, location))
            intervals.append(*interval);
    }
    return intervals;
}

bool isSlotFree(const QDateTime &start, int durationMinutes, const QList<BookedInterval> &booked)
{
    const QDateTime end = start.addSecs(qint64(durationMinutes) * 60);
    return std::none_of(booked.cbegin(), booked.cend(), [&](const BookedInterval &interval) {
        // Strict comparisons leave touching slots free: a 10:00–10:30 slot does not overlap a
        // booking from 10:30.
        return start < interval.end() && end > interval.start;
    });
}

QList<AvailableSlot> computeAvailableSlots(const QDateTime &opening, const QDateTime &closing,
                                           const QDateTime &earliest,
                                           const QList<BlockedInterval> &blocked, int slotMinutes)
{
    if (slotMinutes < 1)
        throw std::invalid_argument("computeAvailableSlots: slot length below one minute");
    if (!opening.isValid() || !closing.isValid())
        throw std::invalid_argument("computeAvailableSlots: invalid opening or closing");

    // The walk runs on milliseconds since the epoch; only kept slots go back to the zone.
    struct Span {
        qint64 start;
        qint64 end;
    };
    QList<Span> spans;
    spans.reserve(blocked.size());
    for (const BlockedInterval &b : blocked) {
        // A blocked interval with an invalid end point is dropped and blocks nothing.
        if (b.start.isValid() && b.end.isValid())
            spans.append({b.start.toMSecsSinceEpoch(), b.end.toMSecsSinceEpoch()});
    }
    const qint64 open = opening.toMSecsSinceEpoch();
    const qint64 close = closing.toMSecsSinceEpoch();
    const qint64 first =
        earliest.isValid() ? earliest.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 length = qint64(slotMinutes) * kMinuteMs;
    const qint64 step = qint64(slotSearchStepMinutes) * kMinuteMs;

    QList<AvailableSlot> slots;
    // Using <= lets a slot end exactly at closing.
    for (qint64 cursor = open; cursor + length <= close;) {
        const qint64 slotEnd = cursor + length;
        const bool obstructed =
            cursor < first || std::any_of(spans.cbegin(), spans.cend(), [&](const Span &s) {
                return cursor < s.end && slotEnd > s.start;
            });
        if (obstructed) {
            cursor += step;
            continue;
        }
        // The label is taken from opening plus the elapsed time, so it is the wall-clock time in
        // opening's zone even across a daylight-saving change.
        const QTime time = opening.addMSecs(cursor - open).time();
        slots.append({QStringLiteral("%1:%2")
                          .arg(time.hour(), 2, 10, QLatin1Char('0'))
                          .arg(time.minute(), 2, 10, QLatin1Char('0'))});
        // A kept slot moves the walk to its end, not by a step: 45-minute slots from 09:00 start
        // at 09:00, 09:45 and 10:30 unless something obstructs them.
        cursor = slotEnd;
    }
    return slots;
}

} // namespace brisq::shared
