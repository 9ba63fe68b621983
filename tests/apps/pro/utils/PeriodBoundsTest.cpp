#include "apps/pro/utils/PeriodBounds.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using brisq::app::DateTimeRange;
using brisq::app::periodBoundsUtc;

namespace {

QDateTime local(const char *zone, int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(zone));
}

} // namespace

TEST(PeriodBoundsTest, BoundsCoverWholeLocalDays)
{
    struct Case {
        const char *name;
        DateTimeRange range;
        const char *start;
        const char *end;
    };
    const Case cases[] = {
        {"month in Costa Rica (UTC-6)",
         {local("America/Costa_Rica", 2024, 3, 1),
          local("America/Costa_Rica", 2024, 3, 31, 17, 45)},
         "2024-03-01T06:00:00.000Z",
         "2024-04-01T06:00:00.000Z"},
        {"start keeps its time of day",
         {local("Africa/Abidjan", 2024, 3, 1, 9, 30), local("Africa/Abidjan", 2024, 3, 1)},
         "2024-03-01T09:30:00.000Z",
         "2024-03-02T00:00:00.000Z"},
        {"single day",
         {local("America/Costa_Rica", 2024, 5, 14), local("America/Costa_Rica", 2024, 5, 14)},
         "2024-05-14T06:00:00.000Z",
         "2024-05-15T06:00:00.000Z"},
        {"end at the last minute of the year",
         {local("Africa/Abidjan", 2024, 12, 1), local("Africa/Abidjan", 2024, 12, 31, 23, 59)},
         "2024-12-01T00:00:00.000Z",
         "2025-01-01T00:00:00.000Z"},
        // A last day of 23 hours (clocks go forward): the bound is the next local midnight,
        // not midnight + 24 h, which would take in the first hour of the next day.
        {"spring forward on the last day",
         {local("Europe/Paris", 2024, 3, 1), local("Europe/Paris", 2024, 3, 31, 12)},
         "2024-02-29T23:00:00.000Z",
         "2024-03-31T22:00:00.000Z"},
        // A last day of 25 hours (clocks go back): its last hour stays inside the period.
        {"fall back on the last day",
         {local("Europe/Paris", 2024, 10, 27), local("Europe/Paris", 2024, 10, 27)},
         "2024-10-26T22:00:00.000Z",
         "2024-10-27T23:00:00.000Z"},
        // Midnight itself does not exist on the day after: the day starts at 01:00.
        {"next midnight skipped",
         {local("America/Santiago", 2022, 9, 10), local("America/Santiago", 2022, 9, 10)},
         "2022-09-10T04:00:00.000Z",
         "2022-09-11T04:00:00.000Z"},
    };
    for (const Case &k : cases) {
        const auto bounds = periodBoundsUtc(k.range);
        EXPECT_EQ(bounds.first, QString::fromLatin1(k.start)) << k.name;
        EXPECT_EQ(bounds.second, QString::fromLatin1(k.end)) << k.name;
    }
}
