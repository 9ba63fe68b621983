// Audiences, targeted offers and reserved slots through the gateway and the backend's
// `pro_audience_size`, `send_campaign` and `create_exclusive_slot`: who is counted and reached
// (never another salon's clients), the salon's quota of sends (one over is refused and writes
// nothing), once per reserved time, no reserved slot in the past; and the tiers as read.
#include "shared_lib/services/RelationService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/RelationFixture.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"

#include <algorithm>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

constexpr OutreachAudience kFavorites = OutreachAudience::Favorites;
constexpr OutreachAudience kTier = OutreachAudience::Tier;

QVariantMap tier(const QString &key, int threshold)
{
    return {{"key", key}, {"label", key.toUpper()}, {"threshold", threshold}};
}

class OutreachServiceTest : public test::RelationFixture {
protected:
    // The owner's programme with the tiers "silver" (3) and "gold" (5), in the given mode.
    void tiersOn(const QString &mode = "visits", bool tiersActive = true)
    {
        insert("loyalty_settings", QVariantMap{{"pro_id", ownerId},
                                               {"active", true},
                                               {"program_type", mode},
                                               {"tiers_active", tiersActive},
                                               {"tiers", QVariantList{tier("gold", 5),
                                                                      tier("silver", 3)}}});
    }
    void points(const QString &clientId, int earned, const QString &salon = {})
    {
        insert("loyalty_points", QVariantMap{{"pro_id", salon.isEmpty() ? ownerId : salon},
                                             {"client_id", clientId},
                                             {"points", earned},
                                             {"kind", earned > 0 ? "earn" : "redeem"}});
    }
    int size(OutreachAudience audience, std::optional<QString> minTier = std::nullopt)
    {
        return await(relations().audienceSize(audience, std::move(minTier)));
    }
    template <typename T> std::optional<RelationRefusal> refusalOf(QCoro::Task<T> task)
    {
        const backend::Outcome<T> done = await(backend::outcomeOf(std::move(task)));
        EXPECT_FALSE(done.ok());
        const auto *refusal = done.template errorAs<RelationRefusalError>();
        return refusal ? std::optional(refusal->refusal()) : std::nullopt;
    }
    QCoro::Task<CampaignResult> campaign(OutreachAudience audience = kFavorites,
                                         std::optional<QString> minTier = std::nullopt)
    {
        return relations().sendCampaign(audience, "Soirée", "Brushing offert", std::move(minTier),
                                      30);
    }
    QCoro::Task<int> reserve(int hoursFromNow, int lengthHours = 2,
                             std::optional<QString> minTier = std::nullopt, bool notify = true)
    {
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(3600 * hoursFromNow);
        return relations().createExclusiveSlot(start, start.addSecs(3600 * lengthHours),
                                             std::move(minTier), std::nullopt, notify);
    }

    // Through the owner's client (made in SetUp, after the fixture's construction).
    RelationService &relations()
    {
        if (!m_relations)
            m_relations.emplace(pro.get());
        return *m_relations;
    }

private:
    std::optional<RelationService> m_relations;
};

} // namespace

TEST_F(OutreachServiceTest, AudiencesCountOnlyTheSalonsOwnClients)
{
    const QString fan = client();
    const QString regular = client(); // 4 visits: silver, not gold
    const QString loyal = client();   // 6 visits: gold
    const QString elsewhere = client();
    favourite(fan, ownerId);
    favourite(elsewhere, newRowId());
    visits(regular, 4);
    visits(loyal, 6);
    visits(elsewhere, 9, newRowId());
    booking(regular, -24 * 9, "no_show"); // not a visit
    booking(regular, 24, "confirmed");    // not begun

    EXPECT_EQ(size(kFavorites), 1);
    EXPECT_EQ(size(kTier, "silver"), 0); // tiers are off without a programme
    tiersOn();
    EXPECT_EQ(size(kTier, "silver"), 2);
    EXPECT_EQ(size(kTier, "gold"), 1);
    EXPECT_EQ(size(kTier, "platinum"), 0); // a tier the programme does not hold
    EXPECT_EQ(size(kFavorites, "gold"), 1); // the tier only counts for a tier audience
}

TEST_F(OutreachServiceTest, PointTiersCountLifetimePointsEarned)
{
    tiersOn("points");
    const QString spender = client();
    visits(spender, 1);
    points(spender, 4);
    points(spender, -3); // spent points are never lost for the tier
    const QString newcomer = client();
    visits(newcomer, 1);
    points(newcomer, 2);
    points(client(), 50, newRowId()); // another salon's
    EXPECT_EQ(size(kTier, "gold"), 0);
    EXPECT_EQ(size(kTier, "silver"), 1);
}

TEST_F(OutreachServiceTest, ACampaignReachesItsAudienceAndIsListed)
{
    const QString fan = client(false);
    const QString other = client();
    favourite(fan, ownerId);
    favourite(other, ownerId);
    favourite(client(), newRowId());
    const CampaignResult result = await(campaign());
    EXPECT_EQ(result.recipients, 2);
    EXPECT_EQ(result.pushed, 1);

    const QVariantList offers = rowsWhere("client_offers", "pro_id", ownerId);
    ASSERT_EQ(offers.size(), 2);
    for (const QVariant &offer : offers) {
        const QVariantMap o = offer.toMap();
        EXPECT_EQ(o.value("kind").toString(), "campaign");
        EXPECT_EQ(o.value("title").toString(), "Soirée");
        EXPECT_EQ(o.value("body").toString(), "Brushing offert");
        EXPECT_EQ(o.value("pushed").toBool(), o.value("client_id").toString() == other);
    }
    pastCampaigns({12});
    const QList<SentCampaign> history = await(relations().recentCampaigns());
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.first().title, "Soirée"); // newest first
    EXPECT_EQ(history.first().recipients, 2);
    EXPECT_EQ(history.first().pushed, 1);
    EXPECT_TRUE(history.first().sentAt.isValid());
}

TEST_F(OutreachServiceTest, TheHistoryHoldsTheLastTenSends)
{
    pastCampaigns({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const QList<SentCampaign> history = await(relations().recentCampaigns());
    ASSERT_EQ(history.size(), 10);
    EXPECT_GT(history.first().sentAt, history.last().sentAt);
}

TEST_F(OutreachServiceTest, TheFifthSendInThirtyDaysIsRefusedAndWritesNothing)
{
    favourite(client(), ownerId);
    pastCampaigns({45, 20, 10, 5}); // the first is out of the 30 days
    EXPECT_EQ(await(campaign()).recipients, 1); // the 4th
    EXPECT_EQ(refusalOf(campaign()), RelationRefusal::QuotaReached);
    EXPECT_EQ(refusalOf(reserve(48)), RelationRefusal::QuotaReached);
    EXPECT_EQ(rowsWhere("client_offers", "pro_id", ownerId).size(), 1);
    EXPECT_EQ(rowsWhere("pro_campaigns", "pro_id", ownerId).size(), 5);
    EXPECT_TRUE(rowsWhere("exclusive_slots", "pro_id", ownerId).isEmpty());
    // A reserved slot that tells nobody sends nothing, so the quota does not hold it back.
    EXPECT_EQ(await(reserve(48, 2, std::nullopt, false)), 0);
}

// A send that would reach nobody records nothing and spends nothing of the quota.
TEST_F(OutreachServiceTest, ACampaignToNobodyIsNotASend)
{
    pastCampaigns({3, 2, 1});
    const CampaignResult result = await(campaign());
    EXPECT_EQ(result.recipients, 0);
    EXPECT_EQ(rowsWhere("pro_campaigns", "pro_id", ownerId).size(), 3);
    favourite(client(), ownerId);
    EXPECT_EQ(await(campaign()).recipients, 1);
}

TEST_F(OutreachServiceTest, BadOffersAreRefused)
{
    favourite(client(), ownerId);
    EXPECT_EQ(refusalOf(relations().sendCampaign(kFavorites, "  ", "Message", std::nullopt, 30)),
              RelationRefusal::Empty);
    EXPECT_EQ(refusalOf(relations().sendCampaign(kFavorites, "Titre", "\n", std::nullopt, 30)),
              RelationRefusal::Empty);
    const backend::Outcome<CampaignResult> tooLong = await(backend::outcomeOf(
        relations().sendCampaign(kFavorites, "Titre", "Message", std::nullopt, 120)));
    EXPECT_TRUE(tooLong.errorText().contains("invalid_validity")) << tooLong.errorText().toStdString();
    const backend::Outcome<CampaignResult> noTier = await(
        backend::outcomeOf(relations().sendCampaign(kTier, "Titre", "Message", std::nullopt, 30)));
    EXPECT_TRUE(noTier.errorText().contains("invalid_audience")) << noTier.errorText().toStdString();
    EXPECT_TRUE(rowsWhere("client_offers", "pro_id", ownerId).isEmpty());
}

TEST_F(OutreachServiceTest, AReservedSlotTellsItsAudienceOncePerTime)
{
    tiersOn();
    const QString fan = client();
    const QString loyal = client(false);
    favourite(fan, ownerId);
    visits(loyal, 5);
    favourite(client(), newRowId());

    EXPECT_EQ(await(reserve(48)), 1); // the favourites
    EXPECT_EQ(refusalOf(reserve(49)), RelationRefusal::AlreadyOffered); // overlaps it
    EXPECT_EQ(await(reserve(50, 1, QStringLiteral("gold"))), 1);      // right after it
    const QVariantList slots = rowsWhere("exclusive_slots", "pro_id", ownerId);
    ASSERT_EQ(slots.size(), 2);
    const QVariantList told = rowsWhere("client_offers", "pro_id", ownerId);
    ASSERT_EQ(told.size(), 2);
    for (const QVariant &offer : told)
        EXPECT_EQ(offer.toMap().value("kind").toString(), "exclusive_slot");
}

TEST_F(OutreachServiceTest, AReservedSlotMustLieAheadAndEndAfterItStarts)
{
    favourite(client(), ownerId);
    EXPECT_EQ(refusalOf(reserve(-1)), RelationRefusal::StartsInPast);
    const backend::Outcome<int> backwards = await(backend::outcomeOf(reserve(24, -1)));
    EXPECT_TRUE(backwards.errorText().contains("slot_invalid_range"))
        << backwards.errorText().toStdString();
    EXPECT_EQ(backwards.errorAs<RelationRefusalError>(), nullptr);
    EXPECT_TRUE(rowsWhere("exclusive_slots", "pro_id", ownerId).isEmpty());
}

TEST_F(OutreachServiceTest, TheOpeningMomentAndTierAreStoredAsSent)
{
    tiersOn();
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(3);
    const QDateTime opens = QDateTime::currentDateTimeUtc().addSecs(24 * 3600);
    EXPECT_EQ(await(relations().createExclusiveSlot(start, start.addSecs(3600), "silver", opens,
                                                  false)),
              0);
    EXPECT_EQ(await(relations().createExclusiveSlot(start.addDays(1), start.addDays(1).addSecs(60),
                                                  std::nullopt, std::nullopt, true)),
              0);
    QVariantList slots = rowsWhere("exclusive_slots", "pro_id", ownerId);
    ASSERT_EQ(slots.size(), 2);
    std::sort(slots.begin(), slots.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value("starts_at").toDateTime() < b.toMap().value("starts_at").toDateTime();
    });
    const QVariantMap first = slots.first().toMap();
    EXPECT_EQ(first.value("min_tier").toString(), "silver");
    EXPECT_LE(qAbs(first.value("opens_to_all_at").toDateTime().secsTo(opens)), 1);
    EXPECT_TRUE(first.value("employee_id").isNull());
    const QVariantMap second = slots.last().toMap();
    EXPECT_TRUE(second.value("min_tier").isNull());
    EXPECT_TRUE(second.value("opens_to_all_at").isNull());
}

TEST_F(OutreachServiceTest, StaffReachTheirSalonAndOutsidersNothing)
{
    tiersOn();
    favourite(client(), ownerId);
    QString staffId;
    const auto staffClient = signedInStaff("employee", &staffId);
    RelationService byStaff(staffClient.get());
    EXPECT_EQ(await(byStaff.salonOwnerId()), ownerId);
    EXPECT_EQ(await(relations().salonOwnerId()), ownerId);
    EXPECT_EQ(await(byStaff.tiers()).size(), 2);
    EXPECT_EQ(await(byStaff.audienceSize(kFavorites, std::nullopt)), 1);

    update("professionals", staffId, {{"archived", true}, {"active", false}});
    const backend::Outcome<int> refused =
        await(backend::outcomeOf(byStaff.audienceSize(kFavorites, std::nullopt)));
    EXPECT_TRUE(refused.errorText().contains("42501") ||
                refused.errorText().contains("permission"))
        << refused.errorText().toStdString();
    const backend::Outcome<CampaignResult> sent = await(backend::outcomeOf(
        byStaff.sendCampaign(kFavorites, "Titre", "Message", std::nullopt, 30)));
    EXPECT_FALSE(sent.ok());
    EXPECT_TRUE(rowsWhere("client_offers", "pro_id", ownerId).isEmpty());
}

// tiersFromSettings over the row as read.
struct TierCase {
    const char *name;
    std::optional<QVariantMap> row;
    QStringList keys; // in the order given back
};

class TierReading : public ::testing::TestWithParam<TierCase> {};

TEST_P(TierReading, KeepsOnlyKeyedTiersOfAnActiveProgramme)
{
    QStringList keys;
    for (const LoyaltyTier &t : tiersFromSettings(GetParam().row))
        keys.append(t.key);
    EXPECT_EQ(keys, GetParam().keys);
}

namespace {

QVariantMap settingsRow(const QVariant &tiers, bool active = true, bool tiersActive = true)
{
    return {{"active", active}, {"tiers_active", tiersActive}, {"tiers", tiers}};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Rows, TierReading,
    ::testing::Values(
        TierCase{"NoRow", std::nullopt, {}},
        TierCase{"ProgrammeOff", settingsRow(QVariantList{tier("a", 1)}, false), {}},
        TierCase{"TiersOff", settingsRow(QVariantList{tier("a", 1)}, true, false), {}},
        TierCase{"NotAList", settingsRow(QVariantMap{{"a", 1}}), {}},
        TierCase{"SortedByThreshold",
                 settingsRow(QVariantList{tier("gold", 10), tier("bronze", 0), tier("silver", 5)}),
                 {"bronze", "silver", "gold"}},
        TierCase{"KeylessAndNonObjectsDropped",
                 settingsRow(QVariantList{QVariantMap{{"label", "x"}, {"threshold", 1}}, 7,
                                          QVariantMap{{"key", "k"}}}),
                 {"k"}}),
    brisq::test::byName);
