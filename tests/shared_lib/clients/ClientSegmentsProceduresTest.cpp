// The salon's client segments and return offers through the gateway: which clients each list
// holds, that another salon's clients are never reached, one return offer per client until
// they come back, the refusal codes, and the settings kept under the owner's id.
#include "shared_lib/clients/ClientSegmentationService.h"
#include "shared_lib/clients/ReactivationService.h"
#include "shared_lib/today/TodayService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QHash>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

class ClientSegmentsProceduresTest : public test::ServiceTest {
protected:
    QString client(const QString &name)
    {
        const QString id = newRowId();
        insert("clients", QVariantMap{{"id", id}, {"full_name", name}});
        return id;
    }
    // An appointment of the client `daysFromNow` days away (10:00 in the salon's zone).
    void booking(const QString &clientId, int daysFromNow, double price,
                 const QString &status = QStringLiteral("confirmed"),
                 const QString &employee = QString(), const QString &salon = QString())
    {
        QVariantMap row = visitRow(clientId, daysFromNow, QStringLiteral("Corte"));
        row.insert("pro_id", salon.isEmpty() ? ownerId : salon);
        row.insert("employee_id", employee);
        row.insert("status", status);
        row.insert("price", price);
        insert("appointments", row);
    }
    // A visit of the client at the salon `daysFromNow` days away (10:00 in the salon's zone),
    // for `service`, under the name written on it.
    QVariantMap visitRow(const QString &clientId, int daysFromNow, const QString &service,
                         const QString &clientName = QStringLiteral("Cliente"))
    {
        const QDateTime day = test::salonTime("2000-01-01T10:00")
                                  .addDays(QDate(2000, 1, 1).daysTo(QDate::currentDate()));
        return {{"id", newRowId()},
                {"pro_id", ownerId},
                {"client_id", clientId},
                {"client_name", clientName},
                {"service_name", service},
                {"status", "confirmed"},
                {"price", 1000},
                {"appointment_date", day.addDays(daysFromNow)}};
    }
    // A client who came three times and not for 100 days (at risk with the default 90).
    QString lapsed(const QString &name, double price = 10000)
    {
        const QString id = client(name);
        for (int days : {-160, -130, -100})
            booking(id, days, price);
        return id;
    }
    DateTimeRange lastDays(int days) const
    {
        const QDateTime now = QDateTime::currentDateTime();
        return {now.addDays(-days), now};
    }
    ClientSegments segments(backend::SupabaseClient *through, const QString &employee = {})
    {
        return await(ClientSegmentationService(through).getSegments(ownerId, employee, lastDays(30)));
    }
    void switchOn(ReactivationSettings settings = {})
    {
        settings.active = true;
        await(ReactivationService(pro.get()).saveSettings(ownerId, settings));
    }
    std::optional<ReactivationRefusal> refusalOfSend(backend::SupabaseClient *through,
                                                     const QString &clientId)
    {
        try {
            await(ReactivationService(through).sendReactivation(clientId));
        } catch (const ReactivationRefusalError &refused) {
            return refused.refusal();
        }
        return std::nullopt;
    }
    static QStringList idsOf(const QList<SegmentClient> &rows)
    {
        QStringList ids;
        for (const SegmentClient &row : rows)
            ids.append(row.id);
        return ids;
    }
};

} // namespace

TEST_F(ClientSegmentsProceduresTest, ListsOfAHandMadeSalon)
{
    const QString big = client("Big Spender");
    booking(big, -20, 30000);
    booking(big, -10, 20000);
    const QString small = client("Small Spender");
    booking(small, -5, 5000);
    const QString earlier = client("Only Earlier");
    booking(earlier, -45, 90000); // outside the period
    const QString regular = client("Rita Regular");
    for (int days : {-21, -14, -7})
        booking(regular, days, 1000);
    const QString atRisk = lapsed("Lapsed Lola", 15000);
    const QString rebooked = lapsed("Booked Again");
    booking(rebooked, 3, 1000, "pending");
    const QString once = client("Only Once");
    booking(once, -120, 1000);
    const QString cancelledOnly = client("Cancelled");
    booking(cancelledOnly, -150, 1000, "cancelled");
    booking(cancelledOnly, -110, 1000, "no_show");
    // Another salon's client, with visits there only.
    const QString foreign = client("Foreign");
    for (int days : {-160, -130, -100, -10})
        booking(foreign, days, 99000, "confirmed", QString(), newRowId());

    const ClientSegments s = segments(pro.get());
    EXPECT_EQ(idsOf(s.best), (QStringList{big, small, regular}));
    ASSERT_EQ(s.best.size(), 3);
    EXPECT_EQ(s.best[0].count, 2);
    EXPECT_DOUBLE_EQ(s.best[0].ltv, 50000);
    EXPECT_EQ(s.best[0].name, "Big Spender");

    EXPECT_EQ(idsOf(s.regulars), QStringList{regular});
    const SegmentClient &r = s.regulars.first();
    ASSERT_TRUE(r.cadenceDays && r.nextExpected && r.lastBooking);
    EXPECT_NEAR(*r.cadenceDays, 7.0, 0.05);
    EXPECT_EQ(r.lastBooking->daysTo(*r.nextExpected), 7);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.topService, QString("Corte"));

    EXPECT_EQ(idsOf(s.atRisk), QStringList{atRisk});
    const SegmentClient &k = s.atRisk.first();
    EXPECT_EQ(k.count, 3);
    EXPECT_DOUBLE_EQ(k.ltv, 45000);
    EXPECT_EQ(k.relanceState, RelanceState::Available);
    ASSERT_TRUE(k.daysSince && k.cadenceDays);
    EXPECT_NEAR(*k.daysSince, 100, 1.0);
    EXPECT_NEAR(*k.cadenceDays, 30, 0.05);

    // The Today screen's count is the at-risk clients still to be sent an offer.
    EXPECT_EQ(await(TodayService(pro.get()).clientsToReactivate(ownerId)), 1);
}

// What a listed client is shown with: the service they came for most (on equal counts the one
// they came for last), and the profile's name, else the name on their latest appointment.
TEST_F(ClientSegmentsProceduresTest, ListedClientsTopServiceAndName)
{
    const QString faithful = client("Fiel");
    for (const auto &[days, service] :
         {std::pair{-20, "Corte"}, std::pair{-12, "Corte"}, std::pair{-6, "Color"}})
        insert("appointments", visitRow(faithful, days, service));
    const QString even = client("Pareja");
    for (const auto &[days, service] : {std::pair{-18, "Color"}, std::pair{-9, "Peinado"},
                                        std::pair{-4, "Color"}, std::pair{-3, "Peinado"}})
        insert("appointments", visitRow(even, days, service));
    // No profile: named by the latest appointment (stored first, so storage order cannot decide).
    const QString nameless = newRowId();
    insert("appointments", visitRow(nameless, -2, "Corte", "Ana María"));
    insert("appointments", visitRow(nameless, -25, "  ", "Ana"));

    QHash<QString, SegmentClient> shown;
    for (const SegmentClient &row : segments(pro.get()).best)
        shown.insert(row.id, row);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[faithful].topService, QString("Corte"));
    EXPECT_EQ(shown[faithful].name, "Fiel");
    EXPECT_EQ(shown[even].topService, QString("Peinado"));
    EXPECT_EQ(shown[nameless].topService, QString("Corte")); // a blank service is none
    EXPECT_EQ(shown[nameless].name, "Ana María");
}

// A period picked on the dashboard ends at its last day's midnight and stands for that whole day.
TEST_F(ClientSegmentsProceduresTest, APickedPeriodCountsItsLastDayWhole)
{
    const QString lastDay = client("Last Day");
    booking(lastDay, -3, 4000);
    const QString dayAfter = client("Day After");
    booking(dayAfter, -2, 9000);
    const QDateTime midnight = test::salonTime("2000-01-01T00:00")
                                   .addDays(QDate(2000, 1, 1).daysTo(QDate::currentDate()));
    const DateTimeRange picked{midnight.addDays(-10), midnight.addDays(-3)};
    EXPECT_EQ(idsOf(await(ClientSegmentationService(pro.get()).getSegments(ownerId, QString(), picked))
                        .best),
              QStringList{lastDay});
}

TEST_F(ClientSegmentsProceduresTest, ThresholdIsTheOwnersAndStaffFilterTheirVisits)
{
    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    const QString mine = client("Staff Client");
    for (int days : {-90, -75, -60})
        booking(mine, days, 2000, "confirmed", staffId);
    const QString others = client("Owner Client");
    for (int days : {-90, -75, -60})
        booking(others, days, 2000);

    EXPECT_TRUE(segments(pro.get()).atRisk.isEmpty()); // 60 days: within the default 90
    switchOn(ReactivationSettings{}.copyWith({.inactivityDays = 45}));
    EXPECT_EQ(segments(pro.get()).atRisk.size(), 2);
    // Staff read the salon's lists with the owner's threshold; their own id narrows the visits.
    EXPECT_EQ(segments(staff.get()).atRisk.size(), 2);
    EXPECT_EQ(idsOf(segments(staff.get(), staffId).atRisk), QStringList{mine});
}

TEST_F(ClientSegmentsProceduresTest, OneReturnOfferPerClientUntilTheyComeBack)
{
    const QString lola = lapsed("Lola");
    EXPECT_EQ(refusalOfSend(pro.get(), lola), ReactivationRefusal::Inactive);
    switchOn(ReactivationSettings{}.copyWith(
        {.rewardType = ReactivationReward::Amount, .rewardValue = 5000, .offerValidityDays = 14,
         .message = QStringLiteral("  On vous attend  ")}));

    EXPECT_FALSE(await(ReactivationService(pro.get()).sendReactivation(lola)).isEmpty());
    const QVariantMap offer = onlyRow("reactivation_offers", "client_id", lola);
    EXPECT_EQ(offer.value("pro_id").toString(), ownerId);
    EXPECT_EQ(offer.value("reward_type").toString(), "amount");
    EXPECT_DOUBLE_EQ(offer.value("reward_value").toDouble(), 5000);
    const QVariantMap inbox = onlyRow("client_offers", "client_id", lola);
    EXPECT_EQ(inbox.value("kind").toString(), "reactivation");
    EXPECT_EQ(inbox.value("body").toString(), "On vous attend");
    EXPECT_EQ(inbox.value("pro_id").toString(), ownerId);

    EXPECT_EQ(segments(pro.get()).atRisk.first().relanceState, RelanceState::Active);
    EXPECT_EQ(await(TodayService(pro.get()).clientsToReactivate(ownerId)), 0);
    EXPECT_EQ(refusalOfSend(pro.get(), lola), ReactivationRefusal::Pending);

    // Run out without a visit: spent, still refused.
    const QString offerId = offer.value("id").toString();
    update("reactivation_offers", offerId,
           {{"sent_at", QDateTime::currentDateTimeUtc().addDays(-20)},
            {"expires_at", QDateTime::currentDateTimeUtc().addDays(-6)}});
    EXPECT_EQ(segments(pro.get()).atRisk.first().relanceState, RelanceState::Spent);
    EXPECT_EQ(refusalOfSend(pro.get(), lola), ReactivationRefusal::Spent);
    EXPECT_EQ(rowsWhere("reactivation_offers", "client_id", lola).size(), 1);

    // A visit after the offer opens the next one.
    booking(lola, -2, 1000);
    EXPECT_FALSE(refusalOfSend(pro.get(), lola));
    EXPECT_EQ(rowsWhere("reactivation_offers", "client_id", lola).size(), 2);
}

// Two members sending at once: one offer goes, the other is told it is running.
TEST_F(ClientSegmentsProceduresTest, TwoSendsAtOnceMakeOneOffer)
{
    const QString lola = lapsed("Lola");
    switchOn();
    QString staffId;
    const auto staff = signedInStaff("collaborator", &staffId);
    QCoro::Task<QString> first = ReactivationService(pro.get()).sendReactivation(lola);
    QCoro::Task<QString> second = ReactivationService(staff.get()).sendReactivation(lola);
    const backend::Outcome<QString> a = await(backend::outcomeOf(std::move(first)));
    const backend::Outcome<QString> b = await(backend::outcomeOf(std::move(second)));
    EXPECT_NE(a.ok(), b.ok());
    const backend::Outcome<QString> &refused = a.ok() ? b : a;
    EXPECT_EQ(reactivationRefusalFromMessage(refused.errorText()), ReactivationRefusal::Pending)
        << refused.errorText().toStdString();
    EXPECT_EQ(rowsWhere("reactivation_offers", "client_id", lola).size(), 1);
}

TEST_F(ClientSegmentsProceduresTest, AnotherSalonNeverReachesTheClients)
{
    const QString lola = lapsed("Lola");
    switchOn();
    auto stranger = test::makeGatewayClient(false);
    const QString strangerId = signUpOwner(*stranger);
    await(ReactivationService(stranger.get())
              .saveSettings(strangerId, ReactivationSettings{}.copyWith({.active = true})));

    const backend::Outcome<ClientSegments> theirs = await(backend::outcomeOf(
        ClientSegmentationService(stranger.get()).getSegments(ownerId, QString(), lastDays(30))));
    ASSERT_FALSE(theirs.ok());
    EXPECT_TRUE(theirs.errorText().contains("42501")) << theirs.errorText().toStdString();

    const backend::Outcome<QString> sent =
        await(backend::outcomeOf(ReactivationService(stranger.get()).sendReactivation(lola)));
    ASSERT_FALSE(sent.ok());
    EXPECT_FALSE(reactivationRefusalFromMessage(sent.errorText()));
    EXPECT_TRUE(sent.errorText().contains("client_not_found")) << sent.errorText().toStdString();
    EXPECT_TRUE(rowsWhere("reactivation_offers", "client_id", lola).isEmpty());
    EXPECT_TRUE(rowsWhere("client_offers", "client_id", lola).isEmpty());
    // Nor do they read the salon's settings.
    EXPECT_FALSE(await(ReactivationService(stranger.get()).getSettings(ownerId)).active);
}

// The settings are the salon's: staff read the owner's row, only the owner writes it.
TEST_F(ClientSegmentsProceduresTest, SettingsLiveUnderTheOwnersId)
{
    const ReactivationService byOwner(pro.get());
    EXPECT_EQ(await(byOwner.getSettings(ownerId)), ReactivationSettings{});
    EXPECT_TRUE(byOwner.mayEdit(ownerId));
    const ReactivationSettings saved = ReactivationSettings{}.copyWith(
        {.active = true, .inactivityDays = 120, .message = QStringLiteral("   ")});
    await(byOwner.saveSettings(ownerId, saved));
    EXPECT_TRUE(onlyRow("reactivation_settings", "pro_id", ownerId).value("message").isNull());
    EXPECT_EQ(await(byOwner.getSettings(ownerId)), saved.copyWith({.message = QString()}));

    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    const ReactivationService byStaff(staff.get());
    EXPECT_FALSE(byStaff.mayEdit(ownerId));
    EXPECT_EQ(await(byStaff.getSettings(ownerId)).inactivityDays, 120);
    EXPECT_THROW(await(byStaff.saveSettings(ownerId, saved.copyWith({.active = false}))),
                 ReactivationSettingsRefusedError);
    EXPECT_THROW(await(byStaff.saveSettings(staffId, saved)), ReactivationSettingsRefusedError);
    EXPECT_TRUE(await(byOwner.getSettings(ownerId)).active);

    // Staff send with the salon's settings.
    const QString lola = lapsed("Lola");
    EXPECT_FALSE(refusalOfSend(staff.get(), lola));
    EXPECT_EQ(onlyRow("reactivation_offers", "client_id", lola).value("sent_by").toString(), staffId);
}

// A reward the editor would refuse is refused by the database too: never a 5,000 % discount.
TEST_F(ClientSegmentsProceduresTest, DatabaseRefusesAPercentageAbove100)
{
    const ReactivationService byOwner(pro.get());
    const ReactivationSettings amount = ReactivationSettings{}.copyWith(
        {.active = true, .rewardType = ReactivationReward::Amount, .rewardValue = 5000});
    await(byOwner.saveSettings(ownerId, amount));
    const backend::Outcome<void> percent = await(backend::outcomeOf(
        byOwner.saveSettings(ownerId, amount.copyWith({.rewardType = ReactivationReward::Percent}))));
    EXPECT_FALSE(percent.ok());
    EXPECT_EQ(await(byOwner.getSettings(ownerId)), amount);
}
