// The count behind the Today screen's reactivation alert, through the gateway and the backend's
// `count_clients_to_reactivate`: which clients are due for a return offer, the salon's own
// threshold, and who may ask.
#include "shared_lib/today/TodayService.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

class ClientsToReactivateTest : public test::ServiceTest {
protected:
    // An appointment of the client, `daysAgo` days back (negative: ahead), nobody performing it.
    void visit(const QString &clientId, int daysAgo, const QString &status = "confirmed")
    {
        insert("appointments",
               QVariantMap{{"id", newRowId()},
                           {"pro_id", ownerId},
                           {"employee_id", ""},
                           {"client_id", clientId},
                           {"status", status},
                           {"appointment_date",
                            QDateTime::currentDateTimeUtc().addDays(-daysAgo).addSecs(-60)}});
    }
    void offerSent(const QString &clientId, int daysAgo)
    {
        insert("reactivation_offers",
               QVariantMap{{"pro_id", ownerId},
                           {"client_id", clientId},
                           {"sent_at", QDateTime::currentDateTimeUtc().addDays(-daysAgo)}});
    }
};

} // namespace

TEST_F(ClientsToReactivateTest, RegularClientsWhoStoppedComingAreDueOnceUntilTheyReturn)
{
    const struct {
        const char *who;
        std::vector<std::pair<int, const char *>> appointments; // days ago, status
        int offerDaysAgo;                                       // -1: no offer
        bool due;
    } clients[] = {
        {"regular, gone 120 days", {{200, "confirmed"}, {120, "completed"}}, -1, true},
        {"regular, gone 95 days", {{300, "confirmed"}, {250, "confirmed"}, {95, "confirmed"}}, -1, true},
        {"one visit only", {{150, "confirmed"}}, -1, false},
        {"no-shows are no visits", {{200, "confirmed"}, {150, "no_show"}}, -1, false},
        {"came back lately", {{200, "confirmed"}, {20, "confirmed"}}, -1, false},
        {"booked again", {{200, "confirmed"}, {120, "confirmed"}, {-10, "confirmed"}}, -1, false},
        {"offer running", {{200, "confirmed"}, {120, "confirmed"}}, 10, false},
        {"offer from before the last visit", {{300, "confirmed"}, {120, "confirmed"}}, 200, true},
        {"cancelled visits", {{200, "cancelled"}, {120, "cancelled"}}, -1, false},
    };
    int due = 0;
    for (const auto &c : clients) {
        const QString id = newRowId();
        for (const auto &[daysAgo, status] : c.appointments)
            visit(id, daysAgo, QString::fromUtf8(status));
        if (c.offerDaysAgo >= 0)
            offerSent(id, c.offerDaysAgo);
        due += c.due ? 1 : 0;
    }
    visit(QString(), 200); // appointments without a client count for nobody
    visit(QString(), 150);

    EXPECT_EQ(await(TodayService(pro.get()).clientsToReactivate(ownerId)), due);

    // The salon's own threshold: from 60 days, the client gone 70 days is due too; from 100
    // days, the one gone 95 days is not.
    const QString gone70 = newRowId();
    visit(gone70, 200);
    visit(gone70, 70);
    EXPECT_EQ(await(TodayService(pro.get()).clientsToReactivate(ownerId)), due);
    insert("reactivation_settings", QVariantMap{{"pro_id", ownerId}, {"inactivity_days", 60}});
    EXPECT_EQ(await(TodayService(pro.get()).clientsToReactivate(ownerId)), due + 1);
    await(admin->from("reactivation_settings")
              .update({{"inactivity_days", 100}})
              .eq("pro_id", ownerId)
              .execute());
    EXPECT_EQ(await(TodayService(pro.get()).clientsToReactivate(ownerId)), due - 1);
}

// Staff of the salon see the salon's count; another salon's owner learns nothing: the
// procedure refuses them, and the refusal reaches the caller rather than a count of none.
TEST_F(ClientsToReactivateTest, OnlyTheSalonsMembersLearnItsCount)
{
    const QString lapsed = newRowId();
    visit(lapsed, 200);
    visit(lapsed, 120);
    QString staffId;
    std::unique_ptr<backend::SupabaseClient> staff = signedInStaff("employee", &staffId);
    std::unique_ptr<backend::SupabaseClient> outsider = test::makeGatewayClient(false);
    signUpOwner(*outsider);

    EXPECT_EQ(await(TodayService(pro.get()).clientsToReactivate(ownerId)), 1);
    EXPECT_EQ(await(TodayService(staff.get()).clientsToReactivate(ownerId)), 1);
    const backend::Outcome<int> refused =
        await(backend::outcomeOf(TodayService(outsider.get()).clientsToReactivate(ownerId)));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.errorText().contains("permission denied")) << refused.errorText().toStdString();
}
