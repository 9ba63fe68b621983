#pragma once

// The rules of the weekly opening-hours editor that do not depend on a screen: the break
// proposed when the pro adds one, the check run before saving, and the stored form of the week.
//
//   if (const std::optional<OpeningBreak> proposal = proposeBreak(day))
//       day = day.copyWith({.breaks = day.breaks() << *proposal});
//   if (const std::optional<WeekFault> fault = firstWeekFault(week)) { show(*fault); return; }
#include "shared_lib/booking/OpeningHours.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

using Week = QMap<QString, DayOpening>;

// A day spans more than half an hour: the editor offers to add a break.
bool canAddBreak(const DayOpening &day);

// The break proposed for a day with opening O, closing C and span S = C − O (none when S ≤ 0):
// 12:30–14:00 when the day covers it, else centred on O + S/2 and lasting 90 minutes when
// S ≥ 120, else S/2 (each half S/4, truncated). Every effective break it overlaps pushes it to
// start 15 minutes after that break's end, keeping its length. None when it then ends after
// closing.
std::optional<OpeningBreak> proposeBreak(const DayOpening &day);

// What is wrong with one open day, in the order the check looks.
enum class DayProblem {
    CloseNotAfterOpen,   // closing at or before opening
    BreakNotAfterStart,  // a break that does not end after it starts
    BreakOutsideOpening, // a break starting before opening or ending after closing
    BreaksOverlap,       // a break starting before the previous one (by start) ends
};

struct WeekFault {
    int dayIndex = 0; // 0 = Monday … 6 = Sunday
    DayProblem problem = DayProblem::CloseNotAfterOpen;
    bool operator==(const WeekFault &) const = default;
};

// The first fault, days Monday to Sunday, closed days skipped; each day's breaks are taken
// by start on a copy. Touching breaks, and breaks at opening or closing, are fine. A day
// missing from the week counts as the default open day.
std::optional<WeekFault> firstWeekFault(const Week &week);

// The fault of one day (0 = Monday … 6 = Sunday), as firstWeekFault sees it; none when the
// day is closed or right.
std::optional<WeekFault> dayFault(const Week &week, int dayIndex);

// The day of a key, or the default day when the week lacks it.
DayOpening dayOf(const Week &week, QLatin1StringView key);

// The stored `opening_hours` object: one entry per day the week holds, by DayOpening::toMap.
QVariantMap weekToStored(const Week &week);

// The stored form as compact JSON text with sorted keys: equal weeks give equal texts (the
// editor's dirty check).
QString weekSnapshot(const Week &week);

// Every other day of the week that is open receives the source day's times and breaks and
// stays open; closed days are untouched. Days missing from the week count as open defaults.
// Callers copy only a day without fault (dayFault).
Week applyToOpenDays(const Week &week, QLatin1StringView sourceKey);

} // namespace brisq::shared
