// The two loyalty procedures through the gateway on hand-made salons: who is about to earn a
// reward in each mode (a client three visits away is listed as three away), how the clients of
// a period spread over their cards, an inactive programme, and that only the salon's members
// may ask.
#include "shared_lib/loyalty/LoyaltyManagementService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

class LoyaltyReachProceduresTest : public test::ServiceTest {
protected:
    void programme(QVariantMap columns)
    {
        columns.insert("pro_id", ownerId);
        columns.insert("active", columns.value("active", true));
        insert("loyalty_settings", columns);
    }
    QString client(const QString &name)
    {
        const QString id = newRowId();
        insert("clients", QVariantMap{{"id", id}, {"full_name", name}});
        return id;
    }
    void card(const QString &clientId, int visits, int claimed = 0, int daysSinceVisit = 1)
    {
        insert("loyalty", QVariantMap{{"pro_id", ownerId},
                                      {"client_id", clientId},
                                      {"visit_count", visits},
                                      {"rewards_claimed", claimed},
                                      {"last_visit", QDateTime::currentDateTimeUtc().addDays(-daysSinceVisit)}});
    }
    void points(const QString &clientId, int amount, const QString &salon = QString())
    {
        insert("loyalty_points", QVariantMap{{"pro_id", salon.isEmpty() ? ownerId : salon},
                                             {"client_id", clientId},
                                             {"points", amount},
                                             {"kind", amount >= 0 ? "earn" : "redeem"}});
    }
    void visit(const QString &clientId, int daysAgo, const QString &status = QStringLiteral("confirmed"),
               const QString &salon = QString())
    {
        insert("appointments", QVariantMap{{"id", newRowId()},
                                           {"pro_id", salon.isEmpty() ? ownerId : salon},
                                           {"employee_id", ""},
                                           {"client_id", clientId},
                                           {"client_name", "Booked Name"},
                                           {"service_name", "Coupe"},
                                           {"status", status},
                                           {"price", 1000},
                                           {"appointment_date", QDateTime::currentDateTimeUtc().addDays(-daysAgo)}});
    }
    static DateTimeRange lastDays(int days)
    {
        const QDateTime now = QDateTime::currentDateTime();
        return {now.addDays(-days), now};
    }
};

} // namespace

// A card of 10 visits: ready cards first (latest visit first), then the fewest visits missing;
// a client three visits away reads 3, four away is not listed.
TEST_F(LoyaltyReachProceduresTest, VisitsModeListsTheTrueRemainingCount)
{
    programme({{"program_type", "visits"}, {"visits_required", 10}});
    const QString ready = client("Ready Old");
    const QString readyRecent = client("Ready Recent");
    const QString oneAway = client("One Away");
    const QString threeAway = client("Three Away");
    const QString fourAway = client("Four Away");
    const QString fresh = client("Fresh Card");
    const QString unnamed = newRowId(); // no profile: the name booked with the salon
    card(ready, 10, 0, 9);
    card(readyRecent, 12, 1, 2);
    card(oneAway, 9);
    card(threeAway, 7);
    card(fourAway, 6);
    card(fresh, 0);
    card(unnamed, 8);
    visit(unnamed, 3);

    const NearRewardList list =
        await(LoyaltyManagementService(pro.get()).getClientsNearReward(ownerId));
    EXPECT_EQ(list.unit, "visits");
    EXPECT_EQ(list.clients, (QList<NearRewardClient>{{"Ready Recent", 0, true},
                                                     {"Ready Old", 0, true},
                                                     {"One Away", 1, false},
                                                     {"Booked Name", 2, false},
                                                     {"Three Away", 3, false}}));
}

// The cheapest reward of the catalogue (200) is the goal: covered is ready, a quarter of its
// price or less missing is near; empty balances and other salons' points count for nothing;
// more points than an integer holds are ready like any.
TEST_F(LoyaltyReachProceduresTest, PointsModeAimsAtTheCheapestReward)
{
    programme({{"program_type", "points"},
               {"points_config", QVariantMap{{"earnRate", 10},
                                             {"rewards", QVariantList{QVariantMap{{"pointsCost", 500}},
                                                                      QVariantMap{{"pointsCost", 200}},
                                                                      QVariantMap{{"type", "discount"}}}}}}});
    const QString rich = client("Rich");
    const QString close = client("Close");
    const QString far = client("Far");
    const QString spent = client("Spent");
    points(rich, 250);
    points(close, 100);
    points(close, 60);  // 160: 40 missing
    points(far, 140);   // 60 missing: more than a quarter
    points(spent, 300);
    points(spent, -300);
    points(far, 900, newRowId()); // elsewhere
    const QString huge = client("Huge");
    for (int i = 0; i < 3; ++i)
        points(huge, 1000000000);

    const NearRewardList list =
        await(LoyaltyManagementService(pro.get()).getClientsNearReward(ownerId));
    EXPECT_EQ(list.unit, "points");
    EXPECT_EQ(list.clients, (QList<NearRewardClient>{
                                {"Huge", 0, true}, {"Rich", 0, true}, {"Close", 40, false}}));
}

// Clients of the last 30 days only (a visit that took place), each by the rewards earned on
// their card so far: used plus waiting, none without a card.
TEST_F(LoyaltyReachProceduresTest, DistributionCountsThePeriodsClientsByRewardsEarned)
{
    programme({{"program_type", "visits"}, {"visits_required", 5}});
    const QString noCard = newRowId();
    const QString halfway = newRowId();
    const QString oneWaiting = newRowId();
    const QString twoEarned = newRowId();
    const QString loyal = newRowId();
    card(halfway, 3);
    card(oneWaiting, 5);
    card(twoEarned, 6, 1);
    card(loyal, 2, 3);
    for (const QString &c : {noCard, halfway, oneWaiting, twoEarned, loyal})
        visit(c, 4);
    visit(loyal, 6); // twice in the period: counted once
    const QString before = newRowId();
    card(before, 15);
    visit(before, 45);
    const QString cancelled = newRowId();
    card(cancelled, 15);
    visit(cancelled, 2, "cancelled");
    const QString ahead = newRowId();
    card(ahead, 15);
    visit(ahead, -2);
    visit(newRowId(), 3, "confirmed", newRowId()); // another salon

    const LoyaltyDistribution d =
        await(LoyaltyManagementService(pro.get()).getLoyaltyDistribution(ownerId, lastDays(30)));
    EXPECT_TRUE(d.active);
    EXPECT_EQ(d.programType, "visits");
    EXPECT_EQ(d.buckets, (QMap<QString, int>{{"zero", 2}, {"one", 1}, {"two", 1}, {"threePlus", 1}}));
    EXPECT_EQ(d.total(), 5);
}

TEST_F(LoyaltyReachProceduresTest, DistributionInPointsCountsBalancesAtTheEdges)
{
    programme({{"program_type", "points"}});
    const QList<int> balances{0, 1, 99, 100, 499, 500};
    for (const int balance : balances) {
        const QString c = newRowId();
        if (balance > 0)
            points(c, balance);
        visit(c, 2);
    }
    const QString huge = newRowId(); // more than an integer holds
    for (int i = 0; i < 3; ++i)
        points(huge, 1000000000);
    visit(huge, 2);
    const LoyaltyDistribution d =
        await(LoyaltyManagementService(pro.get()).getLoyaltyDistribution(ownerId, lastDays(30)));
    EXPECT_EQ(d.programType, "points");
    EXPECT_EQ(d.buckets, (QMap<QString, int>{{"zero", 1}, {"low", 2}, {"mid", 2}, {"high", 2}}));
}

// No programme, or one switched off: the empty list and the inactive distribution, no failure.
TEST_F(LoyaltyReachProceduresTest, AnInactiveProgrammeAnswersNothing)
{
    const QString c = newRowId();
    card(c, 10);
    visit(c, 1);
    const LoyaltyManagementService service(pro.get());
    struct Case {
        const char *name;
        bool withRow;
    };
    for (const Case &k : {Case{"no_row", false}, Case{"switched_off", true}}) {
        SCOPED_TRACE(k.name);
        if (k.withRow)
            programme({{"active", false}, {"visits_required", 10}});
        EXPECT_EQ(await(service.getClientsNearReward(ownerId)), emptyNearRewardList());
        EXPECT_EQ(await(service.getLoyaltyDistribution(ownerId, lastDays(30))), LoyaltyDistribution{});
    }
}

// Staff ask with their owner's id; another salon's owner is refused both, and the failure
// reaches the caller.
TEST_F(LoyaltyReachProceduresTest, OnlyTheSalonsMembersMayAsk)
{
    programme({{"visits_required", 3}});
    const QString c = client("Near");
    card(c, 2);
    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    EXPECT_EQ(await(LoyaltyManagementService(staff.get()).getClientsNearReward(ownerId)).clients.size(), 1);

    auto stranger = test::makeGatewayClient(false);
    signUpOwner(*stranger);
    const LoyaltyManagementService byStranger(stranger.get());
    const backend::Outcome<NearRewardList> near =
        await(backend::outcomeOf(byStranger.getClientsNearReward(ownerId)));
    ASSERT_FALSE(near.ok());
    EXPECT_TRUE(near.errorText().contains("42501")) << near.errorText().toStdString();
    const backend::Outcome<LoyaltyDistribution> spread =
        await(backend::outcomeOf(byStranger.getLoyaltyDistribution(ownerId, lastDays(30))));
    ASSERT_FALSE(spread.ok());
    EXPECT_TRUE(spread.errorText().contains("42501"));
}
