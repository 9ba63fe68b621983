/*
 * Checks that storedInstant reads ISO text, a QDateTime or a QDate into an optional local-time
 * QDateTime for the same instant, and returns nothing for unparsable text, an empty variant, a
 * number or an invalid date-time.
 */
#include "shared_lib/utils/StoredInstant.h"

#include <gtest/gtest.h>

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

    // A QDate alone yields midnight of that day, compared here without a time spec.
    const std::optional<QDateTime> day = storedInstant(QDate(2030, 5, 2));
    ASSERT_TRUE(day) << "a date alone is its midnight";
    EXPECT_EQ(*day, QDateTime(QDate(2030, 5, 2), QTime(0, 0)));

    EXPECT_FALSE(storedInstant(QStringLiteral("not a date")));
    EXPECT_FALSE(storedInstant(QVariant()));
    EXPECT_FALSE(storedInstant(42)) << "a number is no moment";
    EXPECT_FALSE(storedInstant(QDateTime())) << "an invalid date-time is no moment";
}
