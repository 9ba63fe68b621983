// The salon's loyalty points through the gateway: the balances of the salon's clients with
// their names, the deduction and its refusals (short balance, nothing asked, no salon), that
// another salon reaches none of it, and that deductions made at once never take a balance
// below zero.
#include "shared_lib/loyalty/LoyaltyPointsService.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/utils/TransientRetry.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

// Writes ledger rows and clients straight into the test database, beside the gateway clients that
// the ServiceTest fixture provides, so each test controls exactly what the service reads.
class LoyaltyPointsTest : public test::ServiceTest {
protected:
    // A ledger entry of the client at the owner's salon (or another salon).
    void entry(const QString &clientId, int points, const QString &salon = QString())
    {
        // An empty salon means the owner's salon. The kind follows the sign: positive points are
        // "earn", while zero or negative points are "redeem".
        insert("loyalty_points", QVariantMap{{"pro_id", salon.isEmpty() ? ownerId : salon},
                                             {"client_id", clientId},
                                             {"points", points},
                                             {"kind", points > 0 ? "earn" : "redeem"}});
    }
    QString client(const QString &name)
    {
        // The id is returned so that ledger rows can name the client.
        const QString id = newRowId();
        insert("clients", QVariantMap{{"id", id}, {"full_name", name}});
        return id;
    }
    static int storedBalance(const QString &salon, const QString &clientId)
    {
        // Sums the raw ledger for one salon and client directly in SQL, without the service or any
        // tier multiplier. coalesce gives 0 when there are no rows, and a missing scalar reads as
        // an empty text, which converts to 0.
        return test::TestDatabase::instance()
            .exec(QStringLiteral("select coalesce(sum(points), 0)::text from public.loyalty_points"
                                 " where pro_id = $1 and client_id = $2"),
                  {salon, clientId})
            .scalar()
            .value_or(QString())
            .toInt();
    }
    static PointsRedeemRefusal refusalOf(const backend::Outcome<int> &outcome)
    {
        const auto *refused = outcome.errorAs<PointsRedeemRefusedError>();
        // Any other kind of error fails the expectation, and its text is printed.
        EXPECT_TRUE(refused) << outcome.errorText().toStdString();
        return refused ? refused->refusal() : PointsRedeemRefusal::NotAllowed;
    }
};

} // namespace

TEST_F(LoyaltyPointsTest, BalancesSumTheSalonsLedgerWithTheClientsNames)
{
    // Names come back trimmed. A client with no profile row takes the name from their latest
    // appointment ("Bea" on the 8th rather than "Old" on the 7th). Awa's balance is 500 - 120 =
    // 380, leaving out the other salon's 40, and Zoé is still listed at zero.
    const QString awa = client("  Awa Koné ");
    entry(awa, 500);
    entry(awa, -120);
    entry(awa, 40, newRowId()); // another salon's points stay there
    const QString booked = newRowId(); // no profile: the latest name booked
    appointment("2030-01-07T09:00", {{"client_id", booked}, {"client_name", "Old"}});
    appointment("2030-01-08T09:00", {{"client_id", booked}, {"client_name", " Bea "}});
    entry(booked, 80);
    const QString spent = client("Zoé");
    entry(spent, 100);
    entry(spent, -100);

    const QList<PointsBalance> rows = await(LoyaltyPointsService(pro.get()).balances(ownerId));
    EXPECT_EQ(rows, (QList<PointsBalance>{{awa, "Awa Koné", 380}, {booked, "Bea", 80},
                                          {spent, "Zoé", 0}}));

    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    // A staff member of the salon reads the same three balances.
    EXPECT_EQ(await(LoyaltyPointsService(staff.get()).balances(ownerId)).size(), 3);

    const auto stranger = test::makeGatewayClient(false);
    const QString strangerId = signUpOwner(*stranger);
    // A different salon's owner gets an error when asking for this salon, and an empty list for
    // their own.
    const backend::Outcome<QList<PointsBalance>> refused = await(
        backend::outcomeOf(LoyaltyPointsService(stranger.get()).balances(ownerId)));
    EXPECT_FALSE(refused.ok()) << "another salon learns nothing";
    EXPECT_TRUE(await(LoyaltyPointsService(stranger.get()).balances(strangerId)).isEmpty());
}

TEST_F(LoyaltyPointsTest, ADeductionIsWrittenOnlyWhenTheBalanceCoversIt)
{
    const QString awa = client("Awa");
    entry(awa, 300);
    const LoyaltyPointsService points(pro.get());
    // The call returns the new balance: 300 - 120 = 180. The note is stored trimmed, the points
    // are negative, and created_by is the caller.
    EXPECT_EQ(await(points.redeem(awa, 120, QStringLiteral(" Soin offert "))), 180);
    const QVariantList redeemed = rowsWhere("loyalty_points", "kind", "redeem");
    ASSERT_EQ(redeemed.size(), 1);
    EXPECT_EQ(redeemed[0].toMap().value("points").toInt(), -120);
    EXPECT_EQ(redeemed[0].toMap().value("note").toString(), "Soin offert");
    EXPECT_EQ(redeemed[0].toMap().value("created_by").toString(), ownerId);

    // 181 exceeds the 180 left and is refused for the balance. Zero and negative amounts are
    // refused as amounts.
    EXPECT_EQ(refusalOf(await(backend::outcomeOf(points.redeem(awa, 181, QString())))),
              PointsRedeemRefusal::InsufficientBalance);
    EXPECT_EQ(refusalOf(await(backend::outcomeOf(points.redeem(awa, 0, QString())))),
              PointsRedeemRefusal::InvalidAmount);
    EXPECT_EQ(refusalOf(await(backend::outcomeOf(points.redeem(awa, -5, QString())))),
              PointsRedeemRefusal::InvalidAmount);
    EXPECT_EQ(await(points.redeem(awa, 180, QString())), 0) << "the whole balance may go";
    EXPECT_EQ(storedBalance(ownerId, awa), 0);

    // Another salon deducts from its own ledger only, where the client holds nothing.
    const auto stranger = test::makeGatewayClient(false);
    const QString strangerId = signUpOwner(*stranger);
    // This entry goes to the owner's salon. The stranger's deduction is checked against the
    // stranger's own empty ledger, so it is refused and neither ledger changes.
    entry(awa, 50);
    EXPECT_EQ(refusalOf(await(backend::outcomeOf(
                  LoyaltyPointsService(stranger.get()).redeem(awa, 10, QString())))),
              PointsRedeemRefusal::InsufficientBalance);
    EXPECT_EQ(storedBalance(ownerId, awa), 50);
    EXPECT_EQ(storedBalance(strangerId, awa), 0);

    // A staff member deducts for the salon; a client account is no member of any.
    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    // 50 - 10 leaves 40 for the staff deduction.
    EXPECT_EQ(await(LoyaltyPointsService(staff.get()).redeem(awa, 10, QString())), 40);
    const auto clientSide = test::makeGatewayClient(false);
    // The result is discarded. The sign-up leaves clientSide signed in as a client with no salon.
    static_cast<void>(await(clientSide->auth().signUp(
        test::uniqueEmail(QStringLiteral("client")), "secret12",
        QVariantMap{{"account_type", "client"}, {"first_name", "Marie"}}))); // signed in: no pro
    EXPECT_EQ(refusalOf(await(backend::outcomeOf(
                  LoyaltyPointsService(clientSide.get()).redeem(awa, 10, QString())))),
              PointsRedeemRefusal::NotAllowed);
}

// The balance is 100 and five callers each ask for 30. Only three deductions fit, taking 90, so
// two are refused and 10 remains.
TEST_F(LoyaltyPointsTest, DeductionsMadeAtOnceNeverOverdrawTheBalance)
{
    const QString awa = client("Awa");
    entry(awa, 100);
    // The owner and four staff members ask at once, each on a connection of their own.
    std::vector<std::unique_ptr<backend::SupabaseClient>> staff;
    for (int i = 0; i < 4; ++i) {
        QString id;
        staff.push_back(signedInStaff("employee", &id));
    }
    // services is complete before any redeem is called, so the vector does not grow while tasks
    // exist.
    std::vector<LoyaltyPointsService> services{LoyaltyPointsService(pro.get())};
    for (const auto &member : staff)
        services.emplace_back(member.get());
    std::vector<QCoro::Task<int>> running;
    // All five tasks are created before any of them is awaited.
    for (const LoyaltyPointsService &service : services)
        running.push_back(service.redeem(awa, 30, QString()));
    int done = 0;
    int refused = 0;
    // The outcomes are awaited in turn. A failure that is not a balance refusal counts as neither,
    // and refusalOf flags it.
    for (QCoro::Task<int> &task : running) {
        const backend::Outcome<int> outcome = await(backend::outcomeOf(std::move(task)));
        if (outcome.ok())
            ++done;
        else if (refusalOf(outcome) == PointsRedeemRefusal::InsufficientBalance)
            ++refused;
    }
    EXPECT_EQ(done, 3);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(storedBalance(ownerId, awa), 10);
}

TEST_F(LoyaltyPointsTest, ALostConnectionIsNoRefusal)
{
    const QString awa = client("Awa");
    entry(awa, 100);
    // With the transport offline, the deduction fails as a transient network error rather than a
    // refusal.
    transport->offline = true;
    const backend::Outcome<int> lost =
        await(backend::outcomeOf(LoyaltyPointsService(pro.get()).redeem(awa, 30, QString())));
    // The transport is restored before the ASSERT, so an early return does not leave it offline.
    transport->offline = false;
    // The stored balance stays 100 afterwards, so the lost request wrote no deduction.
    ASSERT_FALSE(lost.ok());
    EXPECT_FALSE(lost.errorAs<PointsRedeemRefusedError>());
    EXPECT_TRUE(isTransientNetworkError(lost.error()));
    EXPECT_EQ(storedBalance(ownerId, awa), 100);
}

TEST_F(LoyaltyPointsTest, TheCatalogueComesFromTheSalonsSettings)
{
    // The rewards are stored with costs of 400 and then 150. The catalogue returns the 150 reward
    // first.
    insert("loyalty_settings",
           QVariantMap{{"pro_id", ownerId},
                       {"points_config",
                        QVariantMap{{"earnRate", 10},
                                    {"rewards", QVariantList{QVariantMap{{"pointsCost", 400}},
                                                             QVariantMap{{"pointsCost", 150}}}}}}});
    const QVariantList catalogue = await(LoyaltyPointsService(pro.get()).catalogue(ownerId));
    ASSERT_EQ(catalogue.size(), 2);
    EXPECT_EQ(pointsCostOf(catalogue[0].toMap()), 150);
    // A salon with no settings row has an empty catalogue.
    EXPECT_TRUE(await(LoyaltyPointsService(pro.get()).catalogue(newRowId())).isEmpty());
}

// A tier's multiplier applies to every point its member earned, and to nothing redeemed; the
// tier is the one the lifetime earnings reach. What it granted stays granted: a multiplier
// lowered, the tiers or the programme switched off take back nothing, and no balance reads
// below zero.
TEST_F(LoyaltyPointsTest, ATiersMultiplierAppliesToThePointsEarned)
{
    // Thresholds apply to lifetime earnings, meaning positive entries only. Silver earned 200 (at
    // least 100), so 1.5 × 200 - 50 = 250. Gold earned 601 (at least 500), so 2 × 601 - 100 =
    // 1102. Below stays at 99. Noted reaches the top tier, which has no multiplier, so gold's ×2
    // does not carry over and the balance is 2000.
    const QVariantList tiers{
        QVariantMap{{"key", "silver"}, {"threshold", 100},
                    {"perks", QVariantMap{{"pointsMultiplier", 1.5}}}},
        QVariantMap{{"key", "gold"}, {"threshold", 500},
                    {"perks", QVariantMap{{"pointsMultiplier", 2.0}}}},
        QVariantMap{{"key", "noted"}, {"threshold", 2000}, {"perks", QVariantMap{{"note", "Thé"}}}}};
    insert("loyalty_settings", QVariantMap{{"pro_id", ownerId},
                                           {"active", true},
                                           {"program_type", "points"},
                                           {"tiers_active", true},
                                           {"tiers", tiers}});
    const QString below = client("A below");
    entry(below, 99);
    const QString silver = client("B silver");
    entry(silver, 200);
    entry(silver, -50);
    const QString gold = client("C gold");
    entry(gold, 300);
    entry(gold, 301);
    entry(gold, -100);
    const QString noted = client("D noted"); // the highest tier has no multiplier
    entry(noted, 2000);

    const LoyaltyPointsService points(pro.get());
    EXPECT_EQ(await(points.balances(ownerId)),
              (QList<PointsBalance>{{below, "A below", 99}, {silver, "B silver", 250},
                                    {gold, "C gold", 1102}, {noted, "D noted", 2000}}));
    EXPECT_EQ(refusalOf(await(backend::outcomeOf(points.redeem(silver, 251, QString())))),
              PointsRedeemRefusal::InsufficientBalance);
    // Exactly 250 can be deducted, so the deduction is checked against the multiplied balance.
    EXPECT_EQ(await(points.redeem(silver, 250, QString())), 0) << "the multiplied balance";

    const QList<PointsBalance> kept{{below, "A below", 99}, {silver, "B silver", 0},
                                    {gold, "C gold", 1102}, {noted, "D noted", 2000}};
    // The first update lowers gold's multiplier (index 1) to 1.5. The others switch tiers off,
    // then the whole programme. After each one, every balance must still equal kept.
    const char *const changes[] = {
        "update public.loyalty_settings set tiers = jsonb_set(tiers, '{1,perks,pointsMultiplier}',"
        " '1.5') where pro_id = $1",
        "update public.loyalty_settings set tiers_active = false where pro_id = $1",
        "update public.loyalty_settings set active = false where pro_id = $1",
    };
    for (const char *change : changes) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(test::TestDatabase::instance().exec(QString::fromUtf8(change), {ownerId}).ok());
        EXPECT_EQ(await(points.balances(ownerId)), kept);
    }
    // Points earned now, without tiers, are as earned.
    entry(gold, 10);
    // Gold's new 10 points count once: 1102 + 10 = 1112, and exactly that can be taken.
    EXPECT_EQ(await(points.redeem(gold, 1112, QString())), 0);
}

// The balances read the salon's tiers once for all its clients; each balance is still the one
// a single client's points give (`private.points_balance`, as a deduction checks it), whatever
// the tiers hold: no threshold, several on one threshold, multipliers out of range or not
// numbers, entries that are not tiers; and whatever the points sum to, an integer's worth
// and more.
TEST_F(LoyaltyPointsTest, EveryBalanceIsTheOneItsClientsPointsGiveWhateverTheTiersHold)
{
    // The earnings sit around the thresholds used below (100, 101, 499, 500). Each client also has
    // a -3 deduction, so the client with nothing earned sums to below zero.
    const QString earnings[] = {"0",   "50",   "99",   "100",       "101",
                                "499", "500", "1999", "5000", "500000000"};
    QList<QString> clients;
    for (const QString &earned : earnings) {
        clients.append(client("Client " + earned));
        if (earned.toInt() > 0)
            entry(clients.last(), earned.toInt());
        entry(clients.last(), -3);
    }
    // More than an integer holds: the balance is the largest one.
    const QString large = client("Large");
    for (int i = 0; i < 3; ++i)
        entry(large, 1000000000);
    clients.append(large);
    // The tier sets are a tier with no threshold, two valid tiers, a string multiplier mixed with
    // entries that are not objects, duplicate thresholds, an object instead of an array, and an
    // empty array.
    const char *const tierSets[] = {
        R"([{"perks": {"pointsMultiplier": 1.5}}, {"threshold": 500, "perks": {"pointsMultiplier": 3}}])",
        R"([{"threshold": 100, "perks": {"pointsMultiplier": 1.05}}, {"threshold": 500, "perks": {"pointsMultiplier": 5.5}}])",
        R"([{"threshold": 100, "perks": {"pointsMultiplier": "2"}}, 7, "gold", {"threshold": 101, "perks": {"pointsMultiplier": 4.99}}])",
        R"([{"threshold": 100, "perks": {"pointsMultiplier": 2}}, {"threshold": 100, "perks": {"pointsMultiplier": 2}}])",
        R"({"threshold": 0, "perks": {"pointsMultiplier": 2}})",
        R"([])",
    };
    auto &db = test::TestDatabase::instance();
    // The settings row is written once. Each tier set then replaces only its tiers column.
    insert("loyalty_settings", QVariantMap{{"pro_id", ownerId},
                                           {"active", true},
                                           {"program_type", "points"},
                                           {"tiers_active", true},
                                           {"tiers", QVariantList{}}});
    const LoyaltyPointsService points(pro.get());
    for (const char *tiers : tierSets) {
        SCOPED_TRACE(tiers);
        ASSERT_TRUE(db.exec(QStringLiteral("update public.loyalty_settings set tiers = $2::jsonb"
                                           " where pro_id = $1"),
                            {ownerId, QString::fromUtf8(tiers)})
                        .ok());
        const QList<PointsBalance> balances = await(points.balances(ownerId));
        ASSERT_EQ(balances.size(), clients.size());
        for (const PointsBalance &balance : balances) {
            // The reference is private.points_balance, given the tiers and three sums for this
            // client: positive points, bonus points and negative points. The batched balance must
            // match its text exactly.
            const QString single =
                db.exec(QStringLiteral("select private.points_balance($1::jsonb,"
                                       " sum(points) filter (where points > 0),"
                                       " sum(bonus_points),"
                                       " sum(points) filter (where points < 0))::text"
                                       " from public.loyalty_points"
                                       " where pro_id = $2 and client_id = $3"),
                        {QString::fromUtf8(tiers), ownerId, balance.clientId})
                    .scalar()
                    .value_or(QString());
            EXPECT_EQ(QString::number(balance.balance), single) << balance.name.toStdString();
            if (balance.clientId == large) {
                // Three billion clamps to the int maximum, 2147483647.
                EXPECT_EQ(balance.balance, 2147483647);
            }
        }
    }
    // The deduction works from the clamped value: 2147483647 - 100 = 2147483547.
    EXPECT_EQ(await(points.redeem(large, 100, QString())), 2147483547);
}
