// How the answers of the two loyalty procedures are read: only a boolean true is true, counts
// are truncated, non-objects are skipped, and an answer that is no object is a failure.
#include "shared_lib/loyalty/LoyaltyOverview.h"
#include "shared_lib/loyalty/LoyaltyReach.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

TEST(LoyaltyReachReading, NearRewardListReadsOnlyWhatTheContractSays)
{
    EXPECT_FALSE(nearRewardListOf(QVariantList{}));
    EXPECT_EQ(nearRewardListOf(QVariantMap{{"active", "true"}, {"unit", "points"}}),
              emptyNearRewardList());
    const std::optional<NearRewardList> list = nearRewardListOf(QVariantMap{
        {"active", true},
        {"clients", QVariantList{QVariantMap{{"client_name", "  Awa  "}, {"remaining", 2.9}},
                                 "not an object",
                                 QVariantMap{{"ready", true}},
                                 QVariantMap{{"ready", 1}, {"remaining", "3"}}}}});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->unit, "visits");
    EXPECT_EQ(list->clients, (QList<NearRewardClient>{{"Awa", 2, false}, {"", 0, true}, {"", 0, false}}));
}

TEST(LoyaltyReachReading, DistributionTotalsItsBuckets)
{
    EXPECT_FALSE(loyaltyDistributionOf(QVariant()));
    EXPECT_EQ(loyaltyDistributionOf(QVariantMap{{"active", false}, {"programType", "points"}}),
              LoyaltyDistribution{});
    const std::optional<LoyaltyDistribution> d = loyaltyDistributionOf(
        QVariantMap{{"active", true}, {"buckets", QVariantMap{{"zero", 3}, {"one", 2.7}, {"two", QVariant()}}}});
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->active);
    EXPECT_EQ(d->programType, "visits");
    EXPECT_EQ(d->total(), 5);
    EXPECT_EQ(d->buckets.value("two"), 0);
}

// Missing keys read 0; the rewards used fall back to the forecast's key only when the
// results' key is absent.
TEST(LoyaltyReachReading, RewardFiguresFallBackToTheRewardsCount)
{
    EXPECT_EQ(loyaltyRewardFiguresOf({}), LoyaltyRewardFigures{});
    EXPECT_EQ(loyaltyRewardFiguresOf({{"loyaltyRewardsCount", 4}}).rewardsUsed, 4);
    EXPECT_EQ(loyaltyRewardFiguresOf({{"loyaltyRewardsCount", 4}, {"loyaltyAppointmentCount", 0}}).rewardsUsed, 0);
    const LoyaltyRewardFigures f = loyaltyRewardFiguresOf({{"loyaltyAppointmentCount", 3},
                                                           {"loyaltyDiscountCount", 2},
                                                           {"loyaltyFreeServiceCount", 1},
                                                           {"loyaltySavings", 4500.5}});
    EXPECT_EQ(f, (LoyaltyRewardFigures{3, 2, 1, 4500.5}));
}
