// The salon's loyalty settings row: the ranges and defaults it is read with, and the round
// trip through the gateway, where only the salon owner may write it and a refusal is said.
#include "shared_lib/loyalty/LoyaltySettingsService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

// Each row sets one field. visits_required is held in 3..20, and earnRate is held in 1..50 and
// truncated, so 12.9 gives 12. An unknown counting falls back to "each", active is true unless the
// row says false, and programType is "visits".
TEST(LoyaltySettingsRead, RangesAndDefaults)
{
    struct Case {
        const char *name;
        QVariantMap row;
        int visits;
        int earnRate;
        const char *counting;
        bool active;
    };
    const Case cases[] = {
        {"visits_above_the_range", {{"visits_required", 30}}, 20, 10, "each", true},
        {"visits_below_the_range", {{"visits_required", 1}}, 3, 10, "each", true},
        {"earn_rate_zero", {{"points_config", QVariantMap{{"earnRate", 0}}}}, 8, 1, "each", true},
        {"earn_rate_eighty",
         {{"points_config", QVariantMap{{"earnRate", 80}}}},
         8,
         50,
         "each",
         true},
        {"earn_rate_truncated",
         {{"points_config", QVariantMap{{"earnRate", 12.9}}}},
         8,
         12,
         "each",
         true},
        {"unknown_counting", {{"multi_session_counting", "every_other"}}, 8, 10, "each", true},
        {"known_counting", {{"multi_session_counting", "last_only"}}, 8, 10, "last_only", true},
        {"inactive", {{"active", false}}, 8, 10, "each", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LoyaltySettings s = LoyaltySettings::fromRow(c.row);
        EXPECT_EQ(s.visitsRequired, c.visits);
        EXPECT_EQ(s.earnRate, c.earnRate);
        EXPECT_EQ(s.multiSessionCounting, QString::fromUtf8(c.counting));
        EXPECT_EQ(s.active, c.active);
        EXPECT_EQ(s.programType, "visits");
    }
    // With no row at all, active is false, unlike a row that simply lacks the field.
    const LoyaltySettings none = LoyaltySettings::fromRow(std::nullopt);
    EXPECT_FALSE(none.active);
    EXPECT_EQ(none.visitsRequired, 8);
    EXPECT_EQ(none.defaultReward, (QVariantMap{{"type", "discount"}, {"discountPercent", 10}}));
}

// fromRow sorts rewards by cycleNumber, tiers by threshold and points rewards by pointsCost, all
// rising. The bronze tier has no threshold and still sorts before gold at 20.
TEST(LoyaltySettingsRead, ListsAreSorted)
{
    const QVariantMap row{
        {"rewards", QVariantList{QVariantMap{{"cycleNumber", 3}}, QVariantMap{{"cycleNumber", 1}}}},
        {"tiers", QVariantList{QVariantMap{{"key", "gold"}, {"threshold", 20}},
                               QVariantMap{{"key", "bronze"}}}},
        {"points_config",
         QVariantMap{{"rewards", QVariantList{QVariantMap{{"pointsCost", 300}},
                                              QVariantMap{{"pointsCost", 100}}}}}}};
    const LoyaltySettings s = LoyaltySettings::fromRow(row);
    EXPECT_EQ(s.rewards.first().toMap().value("cycleNumber").toInt(), 1);
    EXPECT_EQ(s.tiers.first().toMap().value("key").toString(), "bronze");
    EXPECT_EQ(s.pointsRewards.first().toMap().value("pointsCost").toInt(), 100);
}

// A discount title is the percent followed by the language's phrase. A free service uses its
// serviceName, or a generic label for the language when the name is missing.
TEST(LoyaltySettingsRead, TitleOfTheDefaultReward)
{
    const QVariantMap discount{{"type", "discount"}, {"discountPercent", 15}};
    const QVariantMap service{{"type", "free_service"}, {"serviceName", "Brushing"}};
    const QVariantMap unnamed{{"type", "free_service"}};
    EXPECT_EQ(rewardTitleOf(discount, LoyaltyLanguage::French), "15% de réduction");
    EXPECT_EQ(rewardTitleOf(discount, LoyaltyLanguage::Spanish), "15% de descuento");
    EXPECT_EQ(rewardTitleOf(service, LoyaltyLanguage::Spanish), "Brushing");
    EXPECT_EQ(rewardTitleOf(unnamed, LoyaltyLanguage::French), "Service offert");
    EXPECT_EQ(rewardTitleOf(unnamed, LoyaltyLanguage::Spanish), "Servicio gratis");
}

namespace {

// Builds on ServiceTest, which supplies pro, ownerId, onlyRow, rowsWhere and signedInStaff.
class LoyaltySettingsTest : public test::ServiceTest {
protected:
    // Differs from the defaults in several fields. The tiers are listed gold (10) before silver
    // (5), against threshold order, so the save test can see them reordered.
    LoyaltySettings edited()
    {
        LoyaltySettings s = LoyaltySettings::fromRow(std::nullopt);
        s.active = true;
        s.visitsRequired = 6;
        s.defaultReward = {{"type", "discount"}, {"discountPercent", 15}};
        s.rewards = {QVariantMap{{"cycleNumber", 2},
                                 {"type", "free_service"},
                                 {"serviceName", "Soin"},
                                 {"servicePrice", 5000}}};
        s.tiersActive = true;
        s.tiers = {QVariantMap{{"key", "gold"}, {"label", "Or"}, {"threshold", 10}},
                   QVariantMap{{"key", "silver"}, {"label", "Argent"}, {"threshold", 5}}};
        return s;
    }
};

} // namespace

// The owner's save writes the row keyed by pro_id. reward_title is derived from the default reward
// in the chosen language, reward_description is an empty string rather than null, and updated_at
// is set.
TEST_F(LoyaltySettingsTest, TheOwnerSavesTheSalonsRowWhole)
{
    const LoyaltySettingsService service(pro.get());
    const LoyaltySettings saved = edited();
    await(service.save(ownerId, saved, LoyaltyLanguage::French));

    const QVariantMap row = onlyRow("loyalty_settings", "pro_id", ownerId);
    EXPECT_EQ(row.value("reward_title").toString(), "15% de réduction");
    EXPECT_EQ(row.value("reward_description").toString(), "");
    EXPECT_FALSE(row.value("reward_description").isNull());
    EXPECT_FALSE(row.value("updated_at").isNull());

    const std::optional<QVariantMap> read = await(service.read(ownerId));
    ASSERT_TRUE(read);
    LoyaltySettings expected = saved;
    // Tiers come back as silver (5), then gold (10), so the expected copy swaps them.
    std::swap(expected.tiers[0], expected.tiers[1]); // written by threshold
    EXPECT_EQ(LoyaltySettings::fromRow(read), expected);

    // Saved again: still one row, replaced whole.
    LoyaltySettings second = saved;
    // Emptying the rewards and saving again must leave an empty list, not the earlier reward.
    second.rewards.clear();
    await(service.save(ownerId, second, LoyaltyLanguage::Spanish));
    EXPECT_EQ(onlyRow("loyalty_settings", "pro_id", ownerId).value("rewards").toList().size(), 0);
}

// A staff member is refused and told so; nothing is kept, neither over the owner's row nor
// under their own id where nobody would read it. They still read the salon's programme.
TEST_F(LoyaltySettingsTest, StaffAreRefusedAndReadTheOwnersRow)
{
    // The owner first saves active settings, so a staff write of active=false would show on the
    // row.
    await(LoyaltySettingsService(pro.get()).save(ownerId, edited(), LoyaltyLanguage::French));
    for (const QString &role : {QStringLiteral("employee"), QStringLiteral("collaborator")}) {
        SCOPED_TRACE(role.toStdString());
        QString staffId;
        const auto staff = signedInStaff(role, &staffId);
        const LoyaltySettingsService service(staff.get());
        LoyaltySettings changed = edited();
        changed.active = false;
        // Both the owner's id and the staff member's own id must fail with
        // LoyaltySettingsRefusedError. The error text is printed if the check fails.
        for (const QString &target : {ownerId, staffId}) {
            const backend::Outcome<void> saved =
                await(backend::outcomeOf(service.save(target, changed, LoyaltyLanguage::French)));
            ASSERT_FALSE(saved.ok());
            EXPECT_NE(saved.errorAs<LoyaltySettingsRefusedError>(), nullptr)
                << saved.errorText().toStdString();
        }
        EXPECT_TRUE(onlyRow("loyalty_settings", "pro_id", ownerId).value("active").toBool());
        EXPECT_TRUE(rowsWhere("loyalty_settings", "pro_id", staffId).isEmpty());
        // Staff read with the owner's id and get visitsRequired 6 from edited().
        const std::optional<QVariantMap> read = await(service.read(ownerId));
        ASSERT_TRUE(read);
        EXPECT_EQ(LoyaltySettings::fromRow(read).visitsRequired, 6);
    }
}
