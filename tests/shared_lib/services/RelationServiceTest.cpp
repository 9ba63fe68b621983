// The freed-slot offer through the gateway and the backend's `offer_freed_slot`: who hears of
// the slot, once per slot, the salon's outreach quota, and who may offer it.
#include "shared_lib/services/RelationService.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/RelationFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

class RelationServiceTest : public test::RelationFixture {
protected:
    std::optional<RelationRefusal> refusalOf(RelationService &service, const QString &id)
    {
        const backend::Outcome<int> told = await(backend::outcomeOf(service.offerFreedSlot(id)));
        EXPECT_FALSE(told.ok());
        const auto *refusal = told.errorAs<RelationRefusalError>();
        return refusal ? std::optional(refusal->refusal()) : std::nullopt;
    }
    QString failureOf(RelationService &service, const QString &id)
    {
        const backend::Outcome<int> told = await(backend::outcomeOf(service.offerFreedSlot(id)));
        EXPECT_FALSE(told.ok());
        EXPECT_EQ(told.errorAs<RelationRefusalError>(), nullptr);
        return told.errorText();
    }
};

} // namespace

TEST_F(RelationServiceTest, FavouritesAndLoyalClientsAreToldOncePerSlot)
{
    RelationService relations(pro.get());
    const QString fan = client(false);
    const QString loyal = client();
    const QString occasional = client();
    const QString canceller = client();
    const QString elsewhere = client();
    favourite(fan, ownerId);
    favourite(canceller, ownerId); // the client who cancelled hears nothing of it
    favourite(elsewhere, newRowId()); // another salon's favourite
    for (int visit = 1; visit <= 5; ++visit)
        booking(loyal, -24 * visit, visit == 5 ? "completed" : "confirmed");
    for (int visit = 1; visit <= 4; ++visit)
        booking(occasional, -24 * visit, "confirmed");
    booking(occasional, -24 * 6, "no_show"); // not a visit
    const QString slot = freed(canceller);

    EXPECT_EQ(await(relations.offerFreedSlot(slot)), 2);
    const QVariantList offers = rowsWhere("client_offers", "appointment_id", slot);
    QStringList told;
    for (const QVariant &offer : offers) {
        const QVariantMap o = offer.toMap();
        told.append(o.value("client_id").toString());
        EXPECT_EQ(o.value("kind").toString(), "freed_slot");
        EXPECT_EQ(o.value("pro_id").toString(), ownerId);
        EXPECT_EQ(o.value("title").toString(), "Salon Ana");
        EXPECT_EQ(o.value("pushed").toBool(), o.value("client_id").toString() == loyal);
    }
    told.sort();
    QStringList expected{fan, loyal};
    expected.sort();
    EXPECT_EQ(told, expected);
    EXPECT_EQ(onlyRow("freed_slot_offers", "appointment_id", slot).value("notified").toInt(), 2);

    EXPECT_EQ(refusalOf(relations, slot), RelationRefusal::AlreadyOffered);
    EXPECT_EQ(rowsWhere("client_offers", "appointment_id", slot).size(), 2);
}

// A slot that reaches nobody is not spent: it may be offered once someone would hear of it.
TEST_F(RelationServiceTest, AnOfferThatReachesNobodyCanBeMadeAgain)
{
    RelationService relations(pro.get());
    const QString slot = freed(QString());
    EXPECT_EQ(await(relations.offerFreedSlot(slot)), 0);
    EXPECT_TRUE(rowsWhere("freed_slot_offers", "appointment_id", slot).isEmpty());
    favourite(client(), ownerId);
    EXPECT_EQ(await(relations.offerFreedSlot(slot)), 1);
}

TEST_F(RelationServiceTest, TheSalonsOutreachQuotaIsShared)
{
    RelationService relations(pro.get());
    favourite(client(), ownerId);
    pastCampaigns({40, 20, 10, 2}); // the first is out of the 30 days
    EXPECT_EQ(await(relations.offerFreedSlot(freed(QString()))), 1); // the 4th send in 30 days
    const QString fifth = freed(QString());
    EXPECT_EQ(refusalOf(relations, fifth), RelationRefusal::QuotaReached);
    EXPECT_TRUE(rowsWhere("client_offers", "appointment_id", fifth).isEmpty());
}

TEST_F(RelationServiceTest, OnlyWhoMayActOffersAFreedSlotAheadOfTime)
{
    favourite(client(), ownerId);
    QString staffId;
    const auto staffClient = signedInStaff("employee", &staffId);
    RelationService byStaff(staffClient.get());
    RelationService byOwner(pro.get());

    // A colleague's slot is not the employee's to offer; their own is.
    const QString colleagues = freed(QString(), addStaff());
    const QString refused = failureOf(byStaff, colleagues);
    EXPECT_TRUE(refused.contains("42501") || refused.contains("permission"))
        << refused.toStdString();
    EXPECT_TRUE(rowsWhere("freed_slot_offers", "appointment_id", colleagues).isEmpty());
    EXPECT_EQ(await(byStaff.offerFreedSlot(freed(QString(), staffId))), 1);

    // Not cancelled, or already begun: no freed slot. Another salon's: not found.
    EXPECT_TRUE(failureOf(byOwner, booking(QString(), 72, "confirmed")).contains("slot_not_free"));
    EXPECT_TRUE(failureOf(byOwner, booking(QString(), -2, "cancelled")).contains("slot_not_free"));
    EXPECT_TRUE(failureOf(byOwner, newRowId()).contains("appointment_not_found"));
}

TEST(RelationRefusals, AreReadFromTheMessage)
{
    EXPECT_EQ(relationRefusalFromMessage("P0001: slot_already_offered"),
              RelationRefusal::AlreadyOffered);
    EXPECT_EQ(relationRefusalFromMessage("campaign_quota_reached"), RelationRefusal::QuotaReached);
    EXPECT_EQ(relationRefusalFromMessage("campaign_empty"), RelationRefusal::Empty);
    EXPECT_EQ(relationRefusalFromMessage("slot_in_past"), RelationRefusal::StartsInPast);
    EXPECT_FALSE(relationRefusalFromMessage("slot_not_free").has_value());
    EXPECT_FALSE(relationRefusalFromMessage("slot_invalid_range").has_value());
}
