#pragma once

// Date-time arithmetic of bookings: an "HH:mm" time of a salon day as an instant, the UTC
// bounds of a salon day, the occupied interval of a booked slot, the overlap test, and the
// walk that lists the bookable start times of a day. "No zone" (an empty optional) stands for
// the machine's own zone.
#include <QDateTime>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

namespace brisq::shared {

// The free-slot walk moves by this step past the lead time or an obstacle.
inline constexpr int slotSearchStepMinutes = 15;
// No slot starts earlier than this after now.
inline constexpr int bookingLeadTimeMinutes = 30;
// A booked slot without `total_duration` occupies this long.
inline constexpr int defaultBookedMinutes = 30;

// A stored time or date that cannot be read. message() is the fixed user-facing text,
// source() the offending value; what() carries both, for the failure log.
class BookingFormatError : public std::runtime_error {
public:
    BookingFormatError(const QString &message, const QString &source);
    QString message() const { return m_message; }
    QString source() const { return m_source; }

private:
    QString m_message;
    QString m_source;
};

// The message of a time text normalizeTime cannot read.
inline constexpr QLatin1StringView timeFormatMessage{"Horaire attendu au format HH:mm"};

// The instant at hours:minutes of the calendar date of `day`, in `location`, else in the zone
// of `day` when it carries one (Qt::TimeZone), else in the machine's zone. `hhmm` is two or
// more ":"-separated runs of digits; parts after the minutes are ignored; out-of-range values
// roll over on the wall clock ("24:00" is midnight of the next day, "9:75" is 10:15).
// Throws BookingFormatError (timeFormatMessage) for anything else.
QDateTime normalizeTime(const QDateTime &day, const QString &hhmm,
                        const std::optional<QTimeZone> &location = std::nullopt);

// The UTC ISO-8601 texts (with milliseconds) of a day's start and of the next day's start.
struct UtcDayBounds {
    QString start;
    QString end;
    bool operator==(const UtcDayBounds &) const = default;
};

// Midnight of the calendar date of `day` and the next midnight, in `location`, else in the
// zone of `day`, else in the machine's zone (so a day with a daylight-saving change is 23 or
// 25 hours long there too).
UtcDayBounds dayBoundsUtc(const QDateTime &day,
                          const std::optional<QTimeZone> &location = std::nullopt);

// A date-time as rows carry it (ISO-8601, with or without offset, "T" or a space between date
// and time); an invalid QDateTime when the value is not such a text.
QDateTime parseStoredInstant(const QVariant &value);

// One occupied interval: a booked slot's start and length.
struct BookedInterval {
    QDateTime start; // expressed in the salon's zone, else the machine's
    int durationMinutes = defaultBookedMinutes;

    QDateTime end() const { return start.addSecs(qint64(durationMinutes) * 60); }

    // From a `booked_slots` row: nothing unless `appointment_date` is a readable date-time;
    // the length is `total_duration` truncated to whole minutes, 30 when missing or not a
    // number.
    static std::optional<BookedInterval>
    fromRow(const QVariantMap &row, const std::optional<QTimeZone> &location = std::nullopt);
};

// The readable rows (string-keyed maps) of a booked-slot read as intervals, in order.
QList<BookedInterval> bookedIntervalsFromRows(const QVariantList &rows,
                                              const std::optional<QTimeZone> &location);

// Whether [start, start + duration) overlaps none of the intervals (touching is free).
bool isSlotFree(const QDateTime &start, int durationMinutes, const QList<BookedInterval> &booked);

// A time the walk must not overlap: the half-open interval [start, end).
struct BlockedInterval {
    QDateTime start;
    QDateTime end;
};

// One bookable start time: its "HH:mm" in the salon's zone.
struct AvailableSlot {
    QString label;
    bool operator==(const AvailableSlot &) const = default;
};

// The bookable starts from `opening` on: a candidate is kept when it is not before
// `earliest`, its slot ends no later than `closing`, and it overlaps no blocked interval; the
// next candidate is then right after the kept slot. A rejected candidate moves on by
// slotSearchStepMinutes. Labels are the candidates' wall-clock time in `opening`'s zone.
// Throws std::invalid_argument for a slot length below one minute or an invalid opening or
// closing, either of which would never let the walk end.
QList<AvailableSlot> computeAvailableSlots(const QDateTime &opening, const QDateTime &closing,
                                           const QDateTime &earliest,
                                           const QList<BlockedInterval> &blocked, int slotMinutes);

} // namespace brisq::shared
