// The loyalty programme's editing rules without a backend: the checks a save runs (in their
// order), the tiers' seeding, adding and perks, the cycle rewards and the points catalogue
// with their pickers, and what a deduction of points asks for.
#include "shared_lib/loyalty/LoyaltyPointsService.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"
#include "shared_lib/loyalty/LoyaltyTiers.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// Builds a tier map whose key comes from the label read as Latin-1 and whose label is read as
// UTF-8. The perks map defaults to empty, so a tier built without perks has none of its own.
QVariantMap tier(const char *label, int threshold, QVariantMap perks = {})
{
    return {{"key", QString::fromLatin1(label)},
            {"label", QString::fromUtf8(label)},
            {"threshold", threshold},
            {"perks", perks}};
}

// Starts from the settings that fromRow gives when no stored row exists, then overrides only the
// active flag, the tiers switch and the tier list. The defaults give an active programme with
// tiers switched on.
LoyaltySettings visitsProgramme(QVariantList tiers, bool active = true, bool tiersOn = true)
{
    LoyaltySettings s = LoyaltySettings::fromRow(std::nullopt);
    s.active = active;
    s.tiersActive = tiersOn;
    s.tiers = std::move(tiers);
    return s;
}

// A free_service reward that names no service at all, with neither an id nor a name.
QVariantMap freeServiceWithoutName()
{
    return {{"type", "free_service"}};
}

// One row of the save table. The name is what byName turns into the test's name, and an empty
// expected value means the save goes through.
struct SaveCase {
    const char *name;
    LoyaltySettings settings;
    std::optional<LoyaltyProblem> expected;
};

class LoyaltySaveChecks : public ::testing::TestWithParam<SaveCase> {};

// loyaltySaveProblem reports a single problem, so each case expects whichever failing check runs
// first. The blank-name case shows the name check runs before the threshold check when both would
// fail.
TEST_P(LoyaltySaveChecks, StopTheSaveWithTheFirstProblem)
{
    EXPECT_EQ(loyaltySaveProblem(GetParam().settings), GetParam().expected);
}

// Points mode is switched on through setPointsMode, with tiers off and an empty catalogue, so only
// the catalogue check can fail.
LoyaltySettings pointsWithout()
{
    LoyaltySettings s = visitsProgramme({}, true, false);
    s.setPointsMode(true);
    return s;
}

// Both the programme and the tiers are off. The case still expects FreeServiceWithoutService, so
// the default reward is checked whatever the active flag says.
LoyaltySettings freeServiceEvenWhenOff()
{
    LoyaltySettings s = visitsProgramme({}, false, false);
    s.defaultReward = freeServiceWithoutName();
    return s;
}

// setPointsMode is never called here, and the case expects no problem. An invalid-looking
// catalogue is therefore not checked outside points mode.
LoyaltySettings unusedCatalogueIgnoredInVisits()
{
    LoyaltySettings s = visitsProgramme({}, true, false);
    s.pointsRewards = {QVariantMap{{"pointsCost", 100}, {"type", "free_service"}}};
    return s;
}

// Points mode with an empty catalogue, but the programme is off; the case expects the catalogue
// check to be skipped.
LoyaltySettings offPointsEmpty()
{
    LoyaltySettings s = pointsWithout();
    s.active = false;
    return s;
}

// Worked edges: a map without "threshold" counts as 0 and collides with a tier at 0. A label of
// spaces counts as no name. A discount of 150 is out of range. A note of spaces is no perk, while
// a note "Café" alone is one. With the programme off or tiers off, unnamed tiers save.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoyaltySaveChecks,
    ::testing::Values(
        SaveCase{"free_service_without_service_even_when_off", freeServiceEvenWhenOff(),
                 LoyaltyProblem::FreeServiceWithoutService},
        SaveCase{"catalogue_unused_in_visits_mode", unusedCatalogueIgnoredInVisits(), std::nullopt},
        SaveCase{"points_on_without_catalogue", pointsWithout(),
                 LoyaltyProblem::PointsWithoutCatalogue},
        SaveCase{"points_off_without_catalogue", offPointsEmpty(), std::nullopt},
        SaveCase{"tiers_on_without_tier", visitsProgramme({}), LoyaltyProblem::NoTier},
        SaveCase{"unnamed_tier", visitsProgramme({tier("Or", 25, {{"note", "café"}}), tier("", 30)}),
                 LoyaltyProblem::TierWithoutName},
        SaveCase{"blank_name_checked_before_same_threshold",
                 visitsProgramme({tier("A", 3, {{"discountPercent", 5}}), tier("  ", 3)}),
                 LoyaltyProblem::TierWithoutName},
        SaveCase{"same_threshold",
                 visitsProgramme({tier("A", 3, {{"discountPercent", 5}}), tier("B", 3)}),
                 LoyaltyProblem::SameThreshold},
        SaveCase{"missing_threshold_counts_as_zero",
                 visitsProgramme({tier("A", 0, {{"discountPercent", 5}}),
                                  QVariantMap{{"label", "B"}, {"perks", QVariantMap{}}}}),
                 LoyaltyProblem::SameThreshold},
        SaveCase{"discount_out_of_range",
                 visitsProgramme({tier("A", 3, {{"discountPercent", 150}})}),
                 LoyaltyProblem::DiscountOutOfRange},
        SaveCase{"no_perk_at_all", visitsProgramme({tier("A", 3), tier("B", 10, {{"note", "  "}})}),
                 LoyaltyProblem::NoPerk},
        SaveCase{"a_single_note_is_a_perk", visitsProgramme({tier("A", 3, {{"note", "Café"}})}),
                 std::nullopt},
        SaveCase{"programme_off_saves_tiers_unchecked", visitsProgramme({tier("", 3)}, false),
                 std::nullopt},
        SaveCase{"tiers_off_saves_them_unchecked", visitsProgramme({tier("", 3)}, true, false),
                 std::nullopt}),
    brisq::test::byName);

// withTiersSwitched seeds three tiers only when the list is empty. In French visits mode they sit
// at 3, 10 and 25 and the middle one reads "Argent". In Spanish points mode the third tier reads
// "Oro" at 2000.
TEST(LoyaltyTiers, SeededByModeAndLanguageOnlyWhenThereAreNone)
{
    const LoyaltySettings visits = withTiersSwitched(visitsProgramme({}, true, false), true,
                                                     LoyaltyLanguage::French);
    ASSERT_EQ(visits.tiers.size(), 3);
    EXPECT_EQ(tierLabelOf(visits.tiers[1].toMap()), "Argent");
    QList<int> thresholds;
    for (const QVariant &t : visits.tiers)
        thresholds.append(tierThresholdOf(t.toMap()));
    EXPECT_EQ(thresholds, (QList<int>{3, 10, 25}));
    // The first seeded tier carries no discount. On the third tier, tierPerkStep reads 10 for the
    // discount when given 8.
    EXPECT_FALSE(tierHasPerk(visits.tiers[0].toMap(), TierPerk::Discount));
    EXPECT_EQ(tierPerkStep(visits.tiers[2].toMap(), TierPerk::Discount, 8), 10);

    LoyaltySettings points = visitsProgramme({}, true, false);
    points.setPointsMode(true);
    points = withTiersSwitched(points, true, LoyaltyLanguage::Spanish);
    EXPECT_EQ(tierLabelOf(points.tiers[2].toMap()), "Oro");
    EXPECT_EQ(tierThresholdOf(points.tiers[2].toMap()), 2000);

    // A non-empty list survives switching tiers on, and switching them off leaves it untouched
    // rather than clearing it.
    const QVariantList mine{tier("Mine", 7, {{"note", "x"}})};
    const LoyaltySettings kept = withTiersSwitched(visitsProgramme(mine, true, false), true,
                                                   LoyaltyLanguage::French);
    EXPECT_EQ(kept.tiers, mine);
    EXPECT_EQ(withTiersSwitched(kept, false, LoyaltyLanguage::French).tiers, mine);
}

TEST(LoyaltyTiers, AddingSortingAndPerks)
{
    // Adding after the seeded visits tiers (3, 10, 25) gives threshold 30, key "tier_1234" taken
    // from the number passed in, and an empty label. The empty label makes the save fail with
    // TierWithoutName. Adding to an empty list in points mode gives 500.
    const QVariantList seeded = seededTiers(false, LoyaltyLanguage::French);
    const QVariantList added = withTierAdded(seeded, false, 1234);
    const QVariantMap fourth = added.last().toMap();
    EXPECT_EQ(tierThresholdOf(fourth), 30);
    EXPECT_EQ(tierKeyOf(fourth), "tier_1234");
    EXPECT_TRUE(tierLabelOf(fourth).isEmpty());
    EXPECT_EQ(loyaltySaveProblem(visitsProgramme(added)), LoyaltyProblem::TierWithoutName);
    EXPECT_EQ(tierThresholdOf(withTierAdded({}, true, 1).first().toMap()), 500);

    // A threshold stepped below the previous tier's moves the tier above it.
    QVariantList stepped = seeded;
    // Moving "Or" from 25 to 9 places it between the 3 and 10 tiers once sorted, at index 1. A
    // threshold of -1 is stored as 0.
    stepped[2] = withTierThreshold(stepped[2].toMap(), 9);
    EXPECT_EQ(tierLabelOf(tiersSorted(stepped)[1].toMap()), "Or");
    EXPECT_EQ(tierThresholdOf(withTierThreshold(seeded[0].toMap(), -1)), 0);

    // FasterReward switched on with 8 visits required starts at 7, and its range tops out at 8. On
    // a tier without the perk, 3 visits read 2. PointsMultiplier starts at 1.5, and a step of 20
    // stores 2.0. Switching a perk off removes its key.
    QVariantMap t = tier("A", 3);
    t = withTierPerkSwitched(t, TierPerk::FasterReward, true, 8);
    EXPECT_EQ(tierPerkStep(t, TierPerk::FasterReward, 8), 7);
    EXPECT_EQ(perkRange(TierPerk::FasterReward, 8).maximum, 8);
    t = withTierPerkSwitched(t, TierPerk::PointsMultiplier, true, 8);
    EXPECT_DOUBLE_EQ(t.value("perks").toMap().value("pointsMultiplier").toDouble(), 1.5);
    t = withTierPerkStep(t, TierPerk::PointsMultiplier, 20);
    EXPECT_DOUBLE_EQ(t.value("perks").toMap().value("pointsMultiplier").toDouble(), 2.0);
    t = withTierPerkSwitched(t, TierPerk::PointsMultiplier, false, 8);
    EXPECT_FALSE(t.value("perks").toMap().contains("pointsMultiplier"));
    // Notes are trimmed on write, and a note of only spaces removes the key instead of storing an
    // empty string.
    t = withTierNote(t, QStringLiteral("  Café offert "));
    EXPECT_EQ(tierNoteOf(t), "Café offert");
    t = withTierNote(t, QStringLiteral("   "));
    EXPECT_FALSE(t.value("perks").toMap().contains("note"));
    EXPECT_EQ(tierPerkStep(tier("A", 1), TierPerk::FasterReward, 3), 2);
    EXPECT_EQ(perkSwitchOnStep(TierPerk::FasterReward, 30), 20);
}

// Three adds number the cycles 1, 2 and 3. Removing number 2 and adding again refills 2 at index 1
// with a 10% discount. From number 1, a step of -1 is refused (it would give 0) and a step of +1
// is refused (2 is taken). From 3, +1 to 4 is allowed.
TEST(LoyaltyRewards, CycleNumbersFillTheirGapsAndNeverCollide)
{
    QVariantList cycles;
    for (int i = 0; i < 3; ++i)
        cycles = withCycleRewardAdded(cycles);
    auto numbers = [](const QVariantList &list) {
        QList<int> n;
        for (const QVariant &r : list)
            n.append(cycleNumberOf(r.toMap()));
        return n;
    };
    EXPECT_EQ(numbers(cycles), (QList<int>{1, 2, 3}));
    cycles = withCycleRewardAdded(withoutEntry(cycles, 1));
    EXPECT_EQ(numbers(cycles), (QList<int>{1, 2, 3}));
    EXPECT_EQ(rewardDiscountPercentOf(cycles[1].toMap()), 10);
    EXPECT_FALSE(cycleStepAllowed(cycles, 0, -1)) << "never below 1";
    EXPECT_FALSE(cycleStepAllowed(cycles, 0, 1)) << "2 is used";
    EXPECT_TRUE(cycleStepAllowed(cycles, 2, 1));
    // After removing the middle entry the numbers are [1, 3]. Setting index 0 to 2 gives [2, 3].
    cycles = withCycleNumber(withoutEntry(cycles, 1), 0, 2);
    EXPECT_EQ(numbers(cycles), (QList<int>{2, 3}));
}

// Adds give costs 100, 200 and 300. Stepping 100 down by 50 is allowed, but 50 cannot step down to
// 0. Moving 200 to 250 blocks +50 because 300 is used. The next add takes 100, and the list comes
// back ordered by cost.
TEST(LoyaltyRewards, CatalogueCostsMoveByFiftyOntoFreeCosts)
{
    QVariantList catalogue;
    for (int i = 0; i < 3; ++i)
        catalogue = withPointsRewardAdded(catalogue);
    auto costs = [](const QVariantList &list) {
        QList<int> c;
        for (const QVariant &r : list)
            c.append(pointsCostOf(r.toMap()));
        return c;
    };
    EXPECT_EQ(costs(catalogue), (QList<int>{100, 200, 300}));
    EXPECT_TRUE(costStepAllowed(catalogue, 0, -50));
    catalogue = withPointsCost(catalogue, 0, 50);
    EXPECT_FALSE(costStepAllowed(catalogue, 0, -50)) << "stays above 0";
    catalogue = withPointsCost(catalogue, 1, 250);
    EXPECT_FALSE(costStepAllowed(catalogue, 1, 50)) << "300 is used";
    EXPECT_EQ(costs(withPointsRewardAdded(catalogue)), (QList<int>{50, 100, 250, 300}));
}

TEST(LoyaltyRewards, EditingAReward)
{
    // Each of "0", "150", "abc", "" and "1.5" yields no percentage, while "15" yields 15.
    for (const char *typed : {"0", "150", "abc", "", "1.5"})
        EXPECT_FALSE(typedDiscountPercent(QString::fromLatin1(typed))) << typed;
    EXPECT_EQ(typedDiscountPercent(QStringLiteral("15")), 15);

    // Switching the kind back and forth keeps both the 25% and the service name. withFreeService
    // stores a price of 0 when the service map carries none.
    QVariantMap reward = withDiscountPercent(tenPercentDiscount(), 25);
    reward = withRewardKind(reward, RewardKind::FreeService);
    EXPECT_EQ(rewardKindOf(reward), RewardKind::FreeService);
    reward = withFreeService(reward, {{"id", "s1"}, {"name", "Coupe"}});
    EXPECT_EQ(reward.value("servicePrice").toDouble(), 0.0);
    reward = withRewardKind(reward, RewardKind::Discount);
    EXPECT_EQ(rewardDiscountPercentOf(reward), 25) << "the percentage survives the switch";
    EXPECT_EQ(freeServiceNameOf(reward), "Coupe");
    // Toggling an id adds it when it is absent and removes it when it is present, so toggling "s1"
    // again leaves only "s2".
    reward = withEligibleServiceToggled(withEligibleServiceToggled(reward, "s1"), "s2");
    EXPECT_EQ(eligibleServiceIdsOf(reward), (QStringList{"s1", "s2"}));
    EXPECT_EQ(eligibleServiceIdsOf(withEligibleServiceToggled(reward, "s1")), QStringList{"s2"});
}

// chosen is the picked catalogue entry, other marks a typed amount, and points and note are the
// raw typed text.
struct RequestCase {
    const char *name;
    std::optional<QVariantMap> chosen;
    bool other;
    const char *points;
    const char *note;
    int expectedPoints;
    const char *expectedNote;
};

class RedeemRequests : public ::testing::TestWithParam<RequestCase> {};

// The cases expect the following. With other set, the typed points and the trimmed note win over
// any choice. Otherwise the chosen entry's cost is used, with a French note built from its type,
// and a discount without a percent reads 10%. Untyped or unparseable points give 0, while "-5"
// comes through as -5.
TEST_P(RedeemRequests, AskForWhatWasChosenOrTyped)
{
    const RequestCase &c = GetParam();
    const RedeemRequest r =
        redeemRequestOf(c.chosen, c.other, QString::fromUtf8(c.points), QString::fromUtf8(c.note),
                        LoyaltyLanguage::French);
    EXPECT_EQ(r.points, c.expectedPoints);
    EXPECT_EQ(r.note, QString::fromUtf8(c.expectedNote));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedeemRequests,
    ::testing::Values(
        RequestCase{"free_service_without_name", QVariantMap{{"type", "free_service"}, {"pointsCost", 300}},
                    false, "", "", 300, "Service offert"},
        RequestCase{"discount_without_percent", QVariantMap{{"type", "discount"}, {"pointsCost", 150}},
                    false, "", "", 150, "10% de réduction"},
        RequestCase{"other_amount_wins_over_the_choice",
                    QVariantMap{{"type", "discount"}, {"pointsCost", 150}}, true, " 30 ",
                    " soin ", 30, "soin"},
        RequestCase{"nothing_chosen_nothing_typed", std::nullopt, false, "", "", 0, ""},
        RequestCase{"not_a_number", std::nullopt, true, "abc", "x", 0, "x"},
        RequestCase{"negative", std::nullopt, true, "-5", "", -5, ""}),
    brisq::test::byName);

// A balance of 12.9 becomes 12, null fields become an empty string and 0, and a non-list input
// gives no rows.
TEST(LoyaltyPoints, BalancesCatalogueAndRefusals)
{
    const QList<PointsBalance> rows = pointsBalancesOf(QVariantList{
        QVariantMap{{"client_id", "c1"}, {"client_name", "Awa"}, {"balance", 12.9}},
        QVariantMap{{"client_id", QVariant()}, {"client_name", QVariant()}}});
    EXPECT_EQ(rows, (QList<PointsBalance>{{"c1", "Awa", 12}, {"", "", 0}}));
    EXPECT_TRUE(pointsBalancesOf(QVariant(3)).isEmpty());

    // Catalogue entries come back sorted by cost, and a missing cost reads 0, so 0 comes first and
    // 300 last. A non-map config or no row gives an empty list.
    const QVariantMap row{{"points_config",
                           QVariantMap{{"rewards", QVariantList{QVariantMap{{"pointsCost", 300}},
                                                                QVariantMap{{"type", "discount"}},
                                                                QVariantMap{{"pointsCost", 100}}}}}}};
    const QVariantList catalogue = pointsCatalogueOf(row);
    ASSERT_EQ(catalogue.size(), 3);
    EXPECT_EQ(pointsCostOf(catalogue[0].toMap()), 0);
    EXPECT_EQ(pointsCostOf(catalogue[2].toMap()), 300);
    EXPECT_TRUE(pointsCatalogueOf(QVariantMap{{"points_config", "x"}}).isEmpty());
    EXPECT_TRUE(pointsCatalogueOf(std::nullopt).isEmpty());
    // With a balance of 100, the entries costing 0 and 100 qualify, so the count is 2.
    EXPECT_EQ(affordableRewards(catalogue, 100).size(), 2) << "a cost equal to the balance is offered";

    // Refusals are read from the message text: the points_insufficient and points_invalid prefixes
    // and the 42501 code each map to a refusal, and any other message maps to none.
    EXPECT_EQ(pointsRedeemRefusalFromMessage("points_insufficient: balance 5 below 10"),
              PointsRedeemRefusal::InsufficientBalance);
    EXPECT_EQ(pointsRedeemRefusalFromMessage("points_invalid: nothing to deduct"),
              PointsRedeemRefusal::InvalidAmount);
    EXPECT_EQ(pointsRedeemRefusalFromMessage("42501 permission denied: not a member of a salon"),
              PointsRedeemRefusal::NotAllowed);
    EXPECT_EQ(pointsRedeemRefusalFromMessage("connection refused"), std::nullopt);
}

} // namespace
