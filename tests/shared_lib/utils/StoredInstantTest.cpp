#include "shared_lib/utils/StoredInstant.h"

#include "tests/shared_lib/core/TestDoubles.h"

#include <gtest/gtest.h>

using brisq::shared::localDateOf;
using brisq::shared::storedInstant;

TEST(StoredInstantTest, ReadsTextAndDateTimesAsLocalTimeAndNothingElse)
{
    const std::optional<QDateTime> utc = storedInstant(QStringLiteral("2030-03-15T09:30:00.000Z"));
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->toUTC(), QDateTime(QDate(2030, 3, 15), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(utc->timeSpec(), Qt::LocalTime);

    const QDateTime given(QDate(2030, 1, 1), QTime(8, 0), Qt::UTC);
    ASSERT_TRUE(storedInstant(given));
    EXPECT_EQ(*storedInstant(given), given) << "the same instant";
    EXPECT_EQ(storedInstant(given)->timeSpec(), Qt::LocalTime);

    const std::optional<QDateTime> day = storedInstant(QDate(2030, 5, 2));
    ASSERT_TRUE(day) << "a date alone is its midnight";
    EXPECT_EQ(*day, QDateTime(QDate(2030, 5, 2), QTime(0, 0)));

    EXPECT_FALSE(storedInstant(QStringLiteral("not a date")));
    EXPECT_FALSE(storedInstant(QVariant()));
    EXPECT_FALSE(storedInstant(42)) << "a number is no moment";
    EXPECT_FALSE(storedInstant(QDateTime())) << "an invalid date-time is no moment";
}

// Every half hour over the days around the clock changes of zones with and without summer
// time, on both sides of the equator and at a quarter-hour offset: the local date is the one
// local time gives, from an instant in UTC or in local time.
TEST(StoredInstantTest, LocalDateOfAnInstantIsTheDateOfItsLocalTime)
{
    struct Case {
        const char *zone;
        QDate around;
    };
    const Case cases[] = {
        {"Africa/Abidjan", QDate(2026, 12, 31)},   {"America/Costa_Rica", QDate(2026, 3, 8)},
        {"Europe/Paris", QDate(2026, 3, 29)},      {"Europe/Paris", QDate(2026, 10, 25)},
        {"America/Santiago", QDate(2026, 4, 5)},   {"America/Santiago", QDate(2026, 9, 6)},
        {"Pacific/Chatham", QDate(2026, 4, 5)},    {"Pacific/Kiritimati", QDate(2026, 12, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        const brisq::test::ScopedMachineZone zone(c.zone);
        const QDateTime first(c.around.addDays(-1), QTime(0, 0), Qt::UTC);
        for (int step = 0; step < 3 * 48; ++step) {
            const QDateTime instant = first.addSecs(step * 1800);
            ASSERT_EQ(localDateOf(instant), instant.toLocalTime().date()) << instant.toString().toStdString();
            ASSERT_EQ(localDateOf(instant.toLocalTime()), instant.toLocalTime().date());
        }
    }
}
