/*
 * Checks pure helpers that need no server: month arithmetic for the booking horizon presets,
 * reading and writing the stored horizon text, building a profile summary from a row map, and the
 * password form's local checks. The month cases run as a parameterised suite, with each case
 * labelled through `byName`.
 */
#include "shared_lib/auth/AccountSecurity.h"
#include "shared_lib/profile/BookingHorizon.h"
#include "shared_lib/profile/ProfileSummary.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// One month-arithmetic case; `name` labels the instantiated test, and `expected` is the date when
// `months` is added to `from`.
struct MonthsCase {
    const char *name;
    QDate from;
    int months;
    QDate expected;
};

class HorizonMonths : public ::testing::TestWithParam<MonthsCase> {};

} // namespace

// A preset keeps today's day; a day the target month lacks runs on into the next month.
TEST_P(HorizonMonths, RollsAMissingDayIntoTheNextMonth)
{
    const MonthsCase &c = GetParam();
    EXPECT_EQ(addCalendarMonths(c.from, c.months), c.expected);
}

// Days past the target month's end carry over instead of being clamped. For example, 31 Jan 2025
// plus one month gives 28 Feb plus 3 days, which is 3 March. In 2024, Feb has 29 days, so the
// result is 2 March. From 29 Jan 2025 the result is 1 March.
INSTANTIATE_TEST_SUITE_P(
    Presets, HorizonMonths,
    ::testing::Values(
        MonthsCase{"Jan31PlusOne", QDate(2025, 1, 31), 1, QDate(2025, 3, 3)},
        MonthsCase{"Jan31PlusOneLeapYear", QDate(2024, 1, 31), 1, QDate(2024, 3, 2)},
        MonthsCase{"Jan29PlusOneLeapYear", QDate(2024, 1, 29), 1, QDate(2024, 2, 29)},
        MonthsCase{"Jan29PlusOne", QDate(2025, 1, 29), 1, QDate(2025, 3, 1)},
        MonthsCase{"Aug31PlusSix", QDate(2025, 8, 31), 6, QDate(2026, 3, 3)},
        MonthsCase{"Nov30PlusThree", QDate(2025, 11, 30), 3, QDate(2026, 3, 2)},
        MonthsCase{"Oct31PlusOne", QDate(2025, 10, 31), 1, QDate(2025, 12, 1)},
        MonthsCase{"Dec15PlusOne", QDate(2025, 12, 15), 1, QDate(2026, 1, 15)},
        MonthsCase{"Nov20PlusSix", QDate(2025, 11, 20), 6, QDate(2026, 5, 20)},
        MonthsCase{"Jun30PlusThree", QDate(2025, 6, 30), 3, QDate(2025, 9, 30)}),
    brisq::test::byName);

// The stored text reads as a date only when it is one; null is written for no limit.
TEST(BookingHorizon, ReadsOnlyWholeDatesAndWritesNullForNoLimit)
{
    EXPECT_EQ(bookingHorizonOf(QStringLiteral("2026-03-03")), QDate(2026, 3, 3));
    EXPECT_EQ(bookingHorizonOf(QVariant()), std::nullopt);
    EXPECT_EQ(bookingHorizonOf(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(bookingHorizonOf(QStringLiteral("soon")), std::nullopt);
    // The text has the right shape but names a day that does not exist, so it reads as no horizon
    // rather than a date.
    EXPECT_EQ(bookingHorizonOf(QStringLiteral("2026-02-30")), std::nullopt);
    EXPECT_EQ(storedBookingHorizon(QDate(2026, 3, 3)), QVariant(QStringLiteral("2026-03-03")));
    EXPECT_TRUE(storedBookingHorizon(std::nullopt).isNull());
}

// A missing role is an employee's, as everywhere else; only "owner" is the owner.
TEST(ProfileSummaryRows, AMissingRoleIsAnEmployee)
{
    // Neither a missing role key nor an empty role makes someone the owner.
    const ProfileSummary missing = profileSummaryOf({{"full_name", "Ana"}, {"salon_id", "s1"}});
    EXPECT_EQ(missing.role, QStringLiteral("employee"));
    EXPECT_FALSE(missing.isOwner());
    EXPECT_FALSE(profileSummaryOf({{"role", ""}}).isOwner());
    EXPECT_TRUE(profileSummaryOf({{"role", "owner"}}).isOwner());
    EXPECT_TRUE(profileSummaryOf({{"role", "collaborator"}}).isCollaborator());

    const ProfileSummary full = profileSummaryOf({{"role", "owner"},
                                                  {"photo_url", "p"},
                                                  {"profile_photo_url", "pp"},
                                                  {"rating", 4.5},
                                                  {"review_count", 3},
                                                  {"max_advance_booking_date", "2026-01-31"}});
    EXPECT_EQ(full.photoLink, QStringLiteral("pp"));
    EXPECT_EQ(full.rating, 4.5);
    EXPECT_EQ(full.reviewCount, 3);
    EXPECT_EQ(full.bookingHorizon, QDate(2026, 1, 31));
    EXPECT_EQ(profileSummaryOf({{"photo_url", "p"}}).photoLink, QStringLiteral("p"));
    // A missing rating reads as 0 rather than failing.
    EXPECT_EQ(profileSummaryOf({}).rating, 0);
}

// The form's checks run in order and stop at the first: empty, length, mismatch (as typed).
TEST(PasswordChangeChecks, RunInOrder)
{
    using P = PasswordChangeProblem;
    // The empty check comes first, so "abc" gets `EmptyField` and not `TooShort`.
    EXPECT_EQ(passwordChangeProblem("", "abc", "abd"), P::EmptyField);
    EXPECT_EQ(passwordChangeProblem("old", "abcde", ""), P::EmptyField);
    // Five characters is too short and six passes the length check, which puts the minimum at six.
    EXPECT_EQ(passwordChangeProblem("old", "abcde", "abcdf"), P::TooShort);
    EXPECT_EQ(passwordChangeProblem("old", "abcdef", "abcdeg"), P::Mismatch);
    // The trailing space is not trimmed, so the two fields differ.
    EXPECT_EQ(passwordChangeProblem("old", "abcdef ", "abcdef"), P::Mismatch);
    EXPECT_EQ(passwordChangeProblem("old", "abcdef", "abcdef"), std::nullopt);
}
