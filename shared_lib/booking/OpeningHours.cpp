/*
 * Reads and writes the stored opening hours. Every time text goes through parseHhmm and comes back
 * out through formatHhmm. The detail helpers narrow stored values to a map, list, text or boolean
 * first, so a value of the wrong type falls back to a default instead of failing. A DayOpening
 * keeps its breaks as stored. effectiveBreaks derives the clipped, merged form on each call, and
 * openRanges and workedMinutes both build on it, so a change to clipping or merging changes both.
 */
#include "shared_lib/booking/OpeningHours.h"

#include "shared_lib/booking/StoredValues.h"

#include <QHashFunctions>

#include <algorithm>

namespace brisq::shared {

namespace {
constexpr QLatin1StringView kOpen{"open"};
constexpr QLatin1StringView kClose{"close"};
constexpr QLatin1StringView kClosed{"closed"};
constexpr QLatin1StringView kBreaks{"breaks"};
constexpr QLatin1StringView kStart{"start"};
constexpr QLatin1StringView kEnd{"end"};
// 23:59 is the largest minute formatHhmm writes, so a stored value of 1440 would be written as
// 23:59.
constexpr int kLastMinute = 24 * 60 - 1;

// Only a QString value is parsed, so a number such as 540 gives nothing and the caller falls back
// to its default.
std::optional<int> storedMinutes(const QVariant &value)
{
    const auto text = detail::storedText(value);
    return text ? parseHhmm(*text) : std::nullopt;
}
} // namespace

std::optional<int> parseHhmm(const QString &text)
{
    if (text.isNull())
        return std::nullopt;
    // Split keeps empty parts, so ":30" or "9:" reach decimalDigits with an empty side and are
    // rejected there.
    const QList<QStringView> parts = QStringView(text).split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    const auto hours = detail::decimalDigits(parts[0]);
    const auto minutes = detail::decimalDigits(parts[1]);
    // decimalDigits accepts up to nine digits, so "009:05" passes and gives 545; only this range
    // check bounds the value.
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

QString formatHhmm(int minutes)
{
    // Clamping keeps both fields two digits wide; without it 1440 would print as "24:00", which
    // parseHhmm rejects.
    const int value = std::clamp(minutes, 0, kLastMinute);
    return QStringLiteral("%1:%2")
        .arg(value / 60, 2, 10, QLatin1Char('0'))
        .arg(value % 60, 2, 10, QLatin1Char('0'));
}

// --- OpeningBreak ---

std::optional<OpeningBreak> OpeningBreak::fromMap(const QVariant &value)
{
    const auto map = detail::storedMap(value);
    if (!map)
        return std::nullopt;
    const auto start = storedMinutes(map->value(kStart));
    const auto end = storedMinutes(map->value(kEnd));
    // A zero-length break such as 12:00–12:00 is not read; the constructor and copyWith do no such
    // check, which is why effectiveBreaks filters empty breaks again.
    if (!start || !end || *end <= *start)
        return std::nullopt;
    return OpeningBreak(*start, *end);
}

QVariantMap OpeningBreak::toMap() const
{
    return {{kStart, start()}, {kEnd, end()}};
}

OpeningBreak OpeningBreak::copyWith(const Changes &changes) const
{
    return OpeningBreak(changes.startMinutes.value_or(m_start), changes.endMinutes.value_or(m_end));
}

QString OpeningBreak::toString() const
{
    return start() + QChar(0x2013) + end();
}

size_t qHash(const OpeningBreak &value, size_t seed) noexcept
{
    // This hashes the same two values operator== compares, so equal breaks hash alike.
    return qHashMulti(seed, value.startMinutes(), value.endMinutes());
}

// --- DayOpening ---

DayOpening DayOpening::fromMap(const QVariant &value)
{
    const auto map = detail::storedMap(value);
    // A missing weekday therefore counts as an open day, not a closed one.
    if (!map)
        return DayOpening();
    QList<OpeningBreak> breaks;
    // A breaks value that is not list-like is treated as no breaks.
    if (const auto stored = detail::storedList(map->value(kBreaks))) {
        for (const QVariant &element : *stored) {
            if (const auto parsed = OpeningBreak::fromMap(element))
                breaks.append(*parsed);
        }
    }
    // Open and close each fall back on their own, so an unreadable close with open 10:00 gives
    // 10:00–18:00.
    return DayOpening(storedMinutes(map->value(kOpen)).value_or(defaultOpenMinutes),
                      storedMinutes(map->value(kClose)).value_or(defaultCloseMinutes),
                      detail::storedTrue(map->value(kClosed)), std::move(breaks));
}

QVariantMap DayOpening::toMap() const
{
    // "closed" is written even when false, while an empty breaks list is left out; fromMap reads a
    // missing list as no breaks, so both forms read back alike.
    QVariantMap map{{kOpen, open()}, {kClose, close()}, {kClosed, m_closed}};
    if (!m_breaks.isEmpty()) {
        QVariantList breaks;
        for (const OpeningBreak &b : m_breaks)
            breaks.append(b.toMap());
        map.insert(kBreaks, breaks);
    }
    return map;
}

DayOpening DayOpening::copyWith(const Changes &changes) const
{
    // An empty list in changes.breaks clears the breaks; only an unset optional keeps them.
    return DayOpening(changes.openMinutes.value_or(m_open), changes.closeMinutes.value_or(m_close),
                      changes.closed.value_or(m_closed), changes.breaks.value_or(m_breaks));
}

QList<OpeningBreak> DayOpening::effectiveBreaks() const
{
    if (!isOpenRange())
        return {};
    QList<OpeningBreak> clipped;
    for (const OpeningBreak &b : m_breaks) {
        // With opening 540–1080, a break 480–600 is clipped to 540–600, and a break 1080–1140
        // becomes empty and is dropped.
        const int start = std::max(b.startMinutes(), m_open);
        const int end = std::min(b.endMinutes(), m_close);
        if (end > start)
            clipped.append(OpeningBreak(start, end));
    }
    // The merge below needs ascending starts so that each break is compared only with the last
    // merged one; the sort is stable, so breaks with equal starts keep their stored order.
    std::stable_sort(clipped.begin(), clipped.end(), [](const auto &a, const auto &b) {
        return a.startMinutes() < b.startMinutes();
    });
    QList<OpeningBreak> merged;
    for (const OpeningBreak &b : clipped) {
        // Using <= also merges touching breaks: 12:00–13:00 and 13:00–14:00 become 12:00–14:00.
        // std::max keeps a contained break from shortening the merged one.
        if (!merged.isEmpty() && b.startMinutes() <= merged.last().endMinutes()) {
            const OpeningBreak &last = merged.last();
            merged.last() =
                OpeningBreak(last.startMinutes(), std::max(last.endMinutes(), b.endMinutes()));
        } else {
            merged.append(b);
        }
    }
    return merged;
}

QList<MinuteRange> DayOpening::openRanges() const
{
    if (!isOpenRange())
        return {};
    QList<MinuteRange> ranges;
    // Because the effective breaks are sorted, disjoint and inside the opening, each gap before a
    // break is one range. For example, 09:00–18:00 with a 12:00–13:00 break gives 540–720 and
    // 780–1080.
    int cursor = m_open;
    for (const OpeningBreak &b : effectiveBreaks()) {
        if (b.startMinutes() > cursor)
            ranges.append({cursor, b.startMinutes()});
        cursor = b.endMinutes();
    }
    if (m_close > cursor)
        ranges.append({cursor, m_close});
    return ranges;
}

int DayOpening::workedMinutes() const
{
    if (!isOpenRange())
        return 0;
    // For 09:00–18:00 with breaks 12:00–13:00 and 12:30–14:00, the breaks merge to 12:00–14:00, so
    // the day has 540 − 120 = 420 minutes.
    int minutes = m_close - m_open;
    for (const OpeningBreak &b : effectiveBreaks())
        minutes -= b.endMinutes() - b.startMinutes();
    return std::max(minutes, 0);
}

// --- the week ---

QLatin1StringView weekdayKeyOf(QDate date)
{
    // dayOfWeek is 1 for Monday; an invalid date gives 0, and so an empty key.
    const int day = date.dayOfWeek();
    return day >= 1 && day <= 7 ? weekdayKeys[day - 1] : QLatin1StringView();
}

QMap<QString, DayOpening> weekFromMap(const QVariant &value)
{
    // A week value that is not map-like reads as an empty map, so every day becomes the default.
    const QVariantMap stored = detail::storedMap(value).value_or(QVariantMap());
    QMap<QString, DayOpening> week;
    // Only the seven known keys are read, so any other stored key is dropped and the result always
    // has all seven.
    for (const QLatin1StringView key : weekdayKeys)
        week.insert(key, DayOpening::fromMap(stored.value(key)));
    return week;
}

} // namespace brisq::shared
