/*
 * Checks a week of opening hours, proposes a break for a day, and gives the week's stored and
 * snapshot forms. Days are looked up by the weekdayKeys through dayOf, so a day absent from the
 * map takes DayOpening's default. firstWeekFault walks those keys through dayFault, which skips
 * closed days and passes the rest to dayProblem.
 */
#include "shared_lib/availability/WeekEditing.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace brisq::shared {

namespace {

constexpr int kMinSpanForBreak = 30;
constexpr int kLunchStart = 12 * 60 + 30;
constexpr int kLunchEnd = 14 * 60;
constexpr int kLongSpan = 120;
constexpr int kLongBreakHalf = 45;
constexpr int kGapAfterBreak = 15;

std::optional<DayProblem> dayProblem(const DayOpening &day)
{
    if (day.closeMinutes() <= day.openMinutes())
        return DayProblem::CloseNotAfterOpen;
    // Sorting a copy by start lets each break be compared only with the one before it. 10:00–11:00
    // with 10:30–12:00 gives BreaksOverlap. 10:00–11:00 with 11:00–12:00 passes, because the test
    // is strict.
    QList<OpeningBreak> sorted = day.breaks();
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.startMinutes() < b.startMinutes();
    });
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const OpeningBreak &pause = sorted.at(i);
        if (pause.endMinutes() <= pause.startMinutes())
            return DayProblem::BreakNotAfterStart;
        if (pause.startMinutes() < day.openMinutes() || pause.endMinutes() > day.closeMinutes())
            return DayProblem::BreakOutsideOpening;
        if (i > 0 && pause.startMinutes() < sorted.at(i - 1).endMinutes())
            return DayProblem::BreaksOverlap;
    }
    return std::nullopt;
}

} // namespace

bool canAddBreak(const DayOpening &day)
{
    // Strictly more than 30 minutes: 9:00–9:30 offers no break, while 9:00–9:31 does.
    return day.closeMinutes() - day.openMinutes() > kMinSpanForBreak;
}

std::optional<OpeningBreak> proposeBreak(const DayOpening &day)
{
    const int open = day.openMinutes();
    const int close = day.closeMinutes();
    const int span = close - open;
    if (span <= 0)
        return std::nullopt;
    int start = 0;
    int end = 0;
    // Lunch is used only when the day covers all of 12:30–14:00. Otherwise, 14:00–18:00 gives span
    // 240, middle 960 and half 45, so 15:15–16:45. A day of 8:00–9:00 gives span 60 and half 15,
    // so 8:15–8:45.
    if (open <= kLunchStart && close >= kLunchEnd) {
        start = kLunchStart;
        end = kLunchEnd;
    } else {
        const int middle = open + span / 2;
        const int half = span >= kLongSpan ? kLongBreakHalf : span / 4;
        start = middle - half;
        end = middle + half;
    }
    const int length = end - start;
    // One pass in effectiveBreaks order. Each overlap moves the proposal to 15 minutes after that
    // break: 12:30–14:00 against a 12:00–13:00 break becomes 13:15–14:45.
    for (const OpeningBreak &taken : day.effectiveBreaks()) {
        if (start < taken.endMinutes() && end > taken.startMinutes()) {
            start = taken.endMinutes() + kGapAfterBreak;
            end = start + length;
        }
    }
    // Only the end is tested against closing, so a proposal pushed past closing gives none.
    if (end > close)
        return std::nullopt;
    return OpeningBreak(start, end);
}

std::optional<WeekFault> firstWeekFault(const Week &week)
{
    for (int i = 0; i < int(weekdayKeys.size()); ++i) {
        if (const std::optional<WeekFault> fault = dayFault(week, i))
            return fault;
    }
    return std::nullopt;
}

std::optional<WeekFault> dayFault(const Week &week, int dayIndex)
{
    // An index outside weekdayKeys gives no fault rather than an error.
    if (dayIndex < 0 || dayIndex >= int(weekdayKeys.size()))
        return std::nullopt;
    const DayOpening day = dayOf(week, weekdayKeys[dayIndex]);
    if (day.closed())
        return std::nullopt;
    if (const std::optional<DayProblem> problem = dayProblem(day))
        return WeekFault{dayIndex, *problem};
    return std::nullopt;
}

DayOpening dayOf(const Week &week, QLatin1StringView key)
{
    return week.value(QString(key), DayOpening());
}

QVariantMap weekToStored(const Week &week)
{
    QVariantMap stored;
    // Iterating weekdayKeys keeps only day keys: any other key in the week is dropped, and a
    // missing day is not filled in.
    for (const QLatin1StringView key : weekdayKeys) {
        const auto day = week.constFind(QString(key));
        if (day != week.cend())
            stored.insert(QString(key), day->toMap());
    }
    return stored;
}

QString weekSnapshot(const Week &week)
{
    // QJsonObject keeps its keys sorted, so the text does not depend on insertion order.
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(weekToStored(week)))
                                 .toJson(QJsonDocument::Compact));
}

Week applyToOpenDays(const Week &week, QLatin1StringView sourceKey)
{
    const DayOpening source = dayOf(week, sourceKey);
    Week result = week;
    for (const QLatin1StringView key : weekdayKeys) {
        // Closed is judged on the original week, and the source day is skipped, so the source
        // keeps its own values.
        if (key == sourceKey)
            continue;
        const DayOpening day = dayOf(week, key);
        if (day.closed())
            continue;
        result.insert(QString(key), day.copyWith({.openMinutes = source.openMinutes(),
                                                  .closeMinutes = source.closeMinutes(),
                                                  .breaks = source.breaks()}));
    }
    return result;
}

} // namespace brisq::shared
