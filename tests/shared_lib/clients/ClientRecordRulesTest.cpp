// What the client record computes for display: the birthday countdown, the loyalty card, the
// reward of the next cycle, the habits worth showing and how history rows read their status.
#include "shared_lib/clients/ClientRecordRules.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

// The countdown runs to the birthday's next occurrence: a date already past this year counts to
// next year (2026-03-10 to 2027-03-09 is 364 days), and 29 February in a common year falls on 1
// March, 9 days after 20 February.
TEST(ClientRecordRules, BirthdayCountdown)
{
    struct Case {
        const char *name;
        ClientBirthday birthday;
        QDate today;
        int days;
    };
    const Case cases[] = {
        {"today", {3, 10}, QDate(2026, 3, 10), 0},
        {"in_seven_days", {3, 17}, QDate(2026, 3, 10), 7},
        {"in_eight_days", {3, 18}, QDate(2026, 3, 10), 8},
        {"past_counts_next_year", {3, 9}, QDate(2026, 3, 10), 364},
        {"across_new_year", {1, 2}, QDate(2026, 12, 30), 3},
        {"leap_day_in_common_year", {2, 29}, QDate(2026, 2, 20), 9}, // falls on 1 March
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(daysUntilBirthday(c.birthday, c.today), c.days);
    }
    // "Soon" takes a day count and holds up to seven days inclusive.
    EXPECT_TRUE(birthdaySoon(7));
    EXPECT_FALSE(birthdaySoon(8));
}

// `visitsRequired` is 8 when absent; zero, negative, an inactive program or an `active` that is
// text rather than a boolean shows no card at all.
TEST(ClientRecordRules, LoyaltyCard)
{
    struct Case {
        const char *name;
        QVariantMap settings;
        int visits;
        int claimed;
        bool shown;
        int progress, cycles, filled;
        bool available;
    };
    const QVariantMap eight{{"active", true}, {"visitsRequired", 8}};
    const QVariantMap noRequired{{"active", true}};
    const QVariantMap zero{{"active", true}, {"visitsRequired", 0}};
    const QVariantMap negative{{"active", true}, {"visitsRequired", -2}};
    const QVariantMap inactive{{"active", false}, {"visitsRequired", 8}};
    const QVariantMap activeAsText{{"active", "true"}, {"visitsRequired", 8}};
    // At 11 of 8 visits, one cycle is done and 3 visits count toward the next, yet all 8 segments
    // stay filled while that reward is unclaimed; with two rewards claimed and 3 visits, the
    // cycles read 2 and no reward is available.
    const Case cases[] = {
        {"three_of_eight", eight, 3, 0, true, 3, 0, 3, false},
        {"eight_of_eight", eight, 8, 0, true, 0, 1, 8, true},
        {"beyond_the_card", eight, 11, 0, true, 3, 1, 8, true},
        {"claimed_twice", eight, 3, 2, true, 3, 2, 3, false},
        {"eight_when_absent", noRequired, 3, 0, true, 3, 0, 3, false},
        {"zero_required", zero, 3, 0, false, 0, 0, 0, false},
        {"negative_required", negative, 3, 0, false, 0, 0, 0, false},
        {"inactive", inactive, 3, 0, false, 0, 0, 0, false},
        {"active_not_a_boolean", activeAsText, 3, 0, false, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LoyaltyProgress> p = loyaltyProgressOf(c.settings, c.visits, c.claimed);
        ASSERT_EQ(p.has_value(), c.shown);
        if (!p)
            continue;
        EXPECT_EQ(p->progress, c.progress);
        EXPECT_EQ(p->completedCycles, c.cycles);
        EXPECT_EQ(p->filledSegments, c.filled);
        EXPECT_EQ(p->rewardAvailable, c.available);
    }
    // Without settings there is no card.
    EXPECT_FALSE(loyaltyProgressOf(std::nullopt, 3, 0));
}

TEST(ClientRecordRules, RewardOfTheNextCycle)
{
    const QVariantMap third{{"cycleNumber", 3}, {"type", "free_service"}, {"serviceName", "Soin"}};
    const QVariantMap fallback{{"type", "discount"}, {"discountPercent", 20}};
    const QVariantMap withCycles{{"rewards", QVariantList{third}}, {"defaultReward", fallback}};
    const QVariantMap withoutDefault{{"rewards", QVariantList{third}}};
    // With two cycles completed, the reward tagged cycle 3 applies; with none completed, no
    // cycle-1 reward is listed, so the default applies, and without a default it is a 10 %
    // discount.
    EXPECT_EQ(activeReward(withCycles, 2), third);
    EXPECT_EQ(activeReward(withCycles, 0), fallback);
    const QVariantMap tenPercent{{"type", "discount"}, {"discountPercent", 10}};
    EXPECT_EQ(activeReward(withoutDefault, 0), tenPercent);
    EXPECT_EQ(activeReward(std::nullopt, 0), tenPercent);
}

TEST(ClientRecordRules, HabitsWorthShowing)
{
    struct Case {
        const char *name;
        QVariantMap habits;
        std::optional<int> weeks, dow, hour;
        std::optional<QString> service;
    };
    // Cadence in weeks rounds days over 7 with at least one week: 3 and 10 days read 1, 11 days
    // (about 1.57) reads 2, and 20000 days is capped at 999.
    const Case cases[] = {
        {"three_days_is_a_week", {{"visits", 2}, {"cadenceDays", 3}}, 1, {}, {}, {}},
        {"ten_days_is_a_week", {{"visits", 2}, {"cadenceDays", 10}}, 1, {}, {}, {}},
        {"eleven_days_is_two_weeks", {{"visits", 2}, {"cadenceDays", 11}}, 2, {}, {}, {}},
        {"long_cadence_is_capped", {{"visits", 2}, {"cadenceDays", 20000}}, 999, {}, {}, {}},
        {"weekday_below_the_share",
         {{"visits", 8}, {"favoriteDow", 2}, {"favoriteDowCount", 3}},
         {},
         {},
         {},
         {}},
        {"weekday_at_the_share",
         {{"visits", 10}, {"favoriteDow", 2}, {"favoriteDowCount", 4}},
         {},
         2,
         {},
         {}},
        {"hour_needs_three_visits", {{"visits", 2}, {"typicalHour", 9}}, {}, {}, {}, {}},
        {"hour_with_three_visits", {{"visits", 3}, {"typicalHour", 9}}, {}, {}, 9, {}},
        {"service_once_is_no_habit",
         {{"visits", 3}, {"topService", "Coupe"}, {"topServiceCount", 1}},
         {},
         {},
         {},
         {}},
        {"service_twice",
         {{"visits", 3}, {"topService", "Coupe"}, {"topServiceCount", 2}},
         {},
         {},
         {},
         QStringLiteral("Coupe")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HabitFacts f = habitFactsOf(c.habits);
        EXPECT_EQ(f.cadenceWeeks, c.weeks);
        EXPECT_EQ(f.favoriteDow, c.dow);
        EXPECT_EQ(f.typicalHour, c.hour);
        EXPECT_EQ(f.topService, c.service);
    }
    // All-zero counts leave nothing to show, while a single cancellation is worth showing.
    EXPECT_TRUE(habitFactsOf({{"visits", 0}, {"noShows", 0}}).isEmpty());
    EXPECT_FALSE(habitFactsOf({{"cancellations", 1}}).isEmpty());
}

TEST(ClientRecordRules, HistoryShowsEachStatusAsItself)
{
    struct Case {
        const char *name;
        QVariant status;
        HistoryStatus shown;
    };
    // An appointment without a status reads as confirmed, and a client's own cancellation reads
    // the same as any cancellation.
    const Case cases[] = {
        {"confirmed", "confirmed", HistoryStatus::Confirmed},
        {"absent_is_confirmed", QVariant(), HistoryStatus::Confirmed},
        {"completed", "completed", HistoryStatus::Completed},
        {"pending", "pending", HistoryStatus::Pending},
        {"no_show", "no_show", HistoryStatus::NoShow},
        {"cancelled", "cancelled", HistoryStatus::Cancelled},
        {"cancelled_by_client", "cancelled_by_client", HistoryStatus::Cancelled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap appointment;
        // The key is inserted only for a valid status, so the absent case tests a missing key, not
        // a null value.
        if (c.status.isValid())
            appointment.insert("status", c.status);
        EXPECT_EQ(historyStatusOf(appointment), c.shown);
    }
}
