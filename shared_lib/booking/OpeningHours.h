#pragma once

// The salon's weekly opening hours as stored in `professionals.opening_hours`: one map per
// weekday key ("monday" … "sunday"), each {"open": "HH:mm", "close": "HH:mm", "closed": bool,
// "breaks": [{"start": "HH:mm", "end": "HH:mm"}]}. Times are held as minutes since midnight.
// Reading never fails: whatever is missing or unreadable takes its default.
#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>

namespace brisq::shared {

// Minutes since midnight of an "HH:mm" text: exactly two runs of decimal digits around one
// ":", hours 0–23 and minutes 0–59 ("9:5" gives 545). Anything else, a null text included,
// gives nothing ("09:00:00", "24:00", " 9:00", "+9:00").
std::optional<int> parseHhmm(const QString &text);

// "HH:mm" of minutes since midnight, clamped to 0–1439 first (-5 gives "00:00", 2000 "23:59").
QString formatHhmm(int minutes);

// A (start, end) pair of minutes since midnight.
struct MinuteRange {
    int start = 0;
    int end = 0;
    bool operator==(const MinuteRange &) const = default;
};

// One break of a day. Immutable; equal when both minute values are.
class OpeningBreak {
public:
    // The fields copyWith replaces; the others are kept.
    struct Changes {
        std::optional<int> startMinutes = std::nullopt;
        std::optional<int> endMinutes = std::nullopt;
    };

    OpeningBreak(int startMinutes, int endMinutes)
        : m_start(startMinutes)
        , m_end(endMinutes)
    {
    }

    int startMinutes() const { return m_start; }
    int endMinutes() const { return m_end; }
    QString start() const { return formatHhmm(m_start); }
    QString end() const { return formatHhmm(m_end); }

    // From a stored {"start", "end"} map: nothing when the value is not a map, a time is
    // unreadable, or the break does not end after it starts.
    static std::optional<OpeningBreak> fromMap(const QVariant &value);
    QVariantMap toMap() const;
    OpeningBreak copyWith(const Changes &changes) const;
    // "12:00–13:00" (en dash).
    QString toString() const;

    bool operator==(const OpeningBreak &) const = default;

private:
    int m_start;
    int m_end;
};

size_t qHash(const OpeningBreak &value, size_t seed = 0) noexcept;

// One weekday's opening. Immutable; the default day is open 09:00–18:00 without breaks.
class DayOpening {
public:
    static constexpr int defaultOpenMinutes = 9 * 60;
    static constexpr int defaultCloseMinutes = 18 * 60;

    // The fields copyWith replaces; the others are kept.
    struct Changes {
        std::optional<int> openMinutes = std::nullopt;
        std::optional<int> closeMinutes = std::nullopt;
        std::optional<bool> closed = std::nullopt;
        std::optional<QList<OpeningBreak>> breaks = std::nullopt;
    };

    DayOpening() = default;
    DayOpening(int openMinutes, int closeMinutes, bool closed = false,
               QList<OpeningBreak> breaks = {})
        : m_open(openMinutes)
        , m_close(closeMinutes)
        , m_closed(closed)
        , m_breaks(std::move(breaks))
    {
    }

    int openMinutes() const { return m_open; }
    int closeMinutes() const { return m_close; }
    bool closed() const { return m_closed; }
    // As stored: neither clipped nor merged.
    const QList<OpeningBreak> &breaks() const { return m_breaks; }
    QString open() const { return formatHhmm(m_open); }
    QString close() const { return formatHhmm(m_close); }

    // From one stored day of any type: a non-map gives the default day; an unreadable "open"
    // or "close" gives 09:00 or 18:00; "closed" is true only for the boolean true; unreadable
    // breaks are dropped, the others kept in order.
    static DayOpening fromMap(const QVariant &value);
    // {"open", "close", "closed"}, plus "breaks" only when there is at least one.
    QVariantMap toMap() const;
    // e.g. day.copyWith({.closed = true})
    DayOpening copyWith(const Changes &changes) const;

    // The breaks clipped to the opening, empty ones dropped, sorted by start, touching or
    // overlapping ones merged. Empty when the day is closed or does not close after opening.
    QList<OpeningBreak> effectiveBreaks() const;
    // The opening minus the effective breaks, in order.
    QList<MinuteRange> openRanges() const;
    // Open minutes minus the effective breaks; 0 when closed; never below 0.
    int workedMinutes() const;

    bool operator==(const DayOpening &) const = default;

private:
    bool isOpenRange() const { return !m_closed && m_close > m_open; }

    int m_open = defaultOpenMinutes;
    int m_close = defaultCloseMinutes;
    bool m_closed = false;
    QList<OpeningBreak> m_breaks;
};

// The stored weekday keys, Monday first: weekdayKeys[QDate::dayOfWeek() - 1].
inline constexpr std::array<QLatin1StringView, 7> weekdayKeys{
    QLatin1StringView("monday"),   QLatin1StringView("tuesday"), QLatin1StringView("wednesday"),
    QLatin1StringView("thursday"), QLatin1StringView("friday"),  QLatin1StringView("saturday"),
    QLatin1StringView("sunday")};

// "monday" … "sunday" for the date's weekday.
QLatin1StringView weekdayKeyOf(QDate date);

// The week stored in an `opening_hours` value of any type: all seven keys, each read by
// DayOpening::fromMap (a missing week or day gives the default day). The map is keyed by
// text; iterate weekdayKeys for Monday-to-Sunday order.
QMap<QString, DayOpening> weekFromMap(const QVariant &value);

} // namespace brisq::shared
