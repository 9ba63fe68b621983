// Loading a client's record against the real gateway: the salon it belongs to, the pages of
// appointments, blocks that fail on their own, and the one time limit over the seven blocks.
#include "shared_lib/clients/ClientRecordLoader.h"

#include "platform/backend_client/testkit/ManualClock.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <memory>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::newRowId;

namespace {

class ClientRecordLoaderTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        client = newRowId();
        insert("clients", QVariantMap{{"id", client}, {"full_name", "Lina Vargas"}});
    }
    // `count` past appointments of the client, one a day, the newest yesterday.
    void bookings(int count, const QString &employee = QStringLiteral(""))
    {
        QVariantList rows;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int i = 1; i <= count; ++i)
            rows.append(QVariantMap{{"id", newRowId()},
                                    {"pro_id", ownerId},
                                    {"employee_id", employee},
                                    {"client_id", client},
                                    {"status", "confirmed"},
                                    {"price", 1000},
                                    {"appointment_date", now.addDays(-i - ++made)}});
        insert("appointments", rows);
    }
    bool losesRepliesOf(const QString &path)
    {
        transport->loseReply = [path](const backend::HttpRequest &r) {
            return r.url.path().endsWith(path);
        };
        return true;
    }

    QString client;
    int made = 0;
};

} // namespace

// Opened without an owner by a staff member, the record is the salon's.
TEST_F(ClientRecordLoaderTest, AStaffMemberSeesTheSalonsRecord)
{
    const QString performer = addStaff();
    bookings(2, performer);
    insert("client_notes", QVariantMap{{"pro_id", ownerId},
                                       {"client_id", client},
                                       {"text", "Allergie"},
                                       {"author_id", ownerId}});
    insert("loyalty", QVariantMap{{"pro_id", ownerId},
                                  {"client_id", client},
                                  {"visit_count", 3},
                                  {"rewards_claimed", 1}});
    insert("loyalty_settings",
           QVariantMap{{"pro_id", ownerId}, {"active", true}, {"visits_required", 5}});
    QString staffId;
    const auto staff = signedInStaff("employee", &staffId);
    update("professionals", staffId, {{"full_name", "Noa Staff"}});

    ClientRecordLoader loader(client, std::nullopt, staff.get());
    await(loader.loadAll());
    const ClientRecordState &s = loader.state();
    EXPECT_FALSE(s.loading);
    EXPECT_FALSE(s.error);
    EXPECT_EQ(s.ownerId, ownerId);
    EXPECT_EQ(s.userId, staffId);
    EXPECT_EQ(s.summary.total, 2);
    ASSERT_EQ(s.appointments.size(), 2);
    EXPECT_GT(s.appointments[0].toMap().value("date").toDateTime(),
              s.appointments[1].toMap().value("date").toDateTime()); // newest first
    EXPECT_EQ(s.staffNames.value(performer), "Lu Staff");
    ASSERT_EQ(s.notes.size(), 1);
    EXPECT_FALSE(loader.mayChange(s.notes.first())); // the owner's note
    EXPECT_EQ(s.loyalty.visitCount, 3);
    EXPECT_EQ(s.loyalty.rewardsClaimed, 1);
    ASSERT_TRUE(s.loyalty.settings);
    EXPECT_EQ(s.loyalty.settings->value("visitsRequired").toInt(), 5);
    EXPECT_EQ(s.currentUserName, "Noa Staff");
    EXPECT_EQ(s.identity.name, "Lina Vargas");
    EXPECT_EQ(s.habits.value("visits").toInt(), 2);
}

TEST_F(ClientRecordLoaderTest, PagesOfTwentyUntilTheTotal)
{
    bookings(45);
    ClientRecordLoader loader(client, ownerId, pro.get());
    await(loader.loadAll());
    EXPECT_EQ(loader.state().appointments.size(), 20);
    await(loader.loadMore());
    EXPECT_EQ(loader.state().appointments.size(), 40);
    await(loader.loadMore());
    EXPECT_EQ(loader.state().appointments.size(), 45);
    EXPECT_FALSE(loader.state().hasMore());
    const int reads = transport->count("GET", "/rest/v1/appointments");
    await(loader.loadMore());
    EXPECT_EQ(transport->count("GET", "/rest/v1/appointments"), reads);

    QSet<QString> ids; // no page twice
    for (const QVariant &a : loader.state().appointments)
        ids.insert(a.toMap().value("id").toString());
    EXPECT_EQ(ids.size(), 45);
}

// A second request while a page is loading is dropped.
TEST_F(ClientRecordLoaderTest, ATapWhileAPageLoadsIsDropped)
{
    bookings(45);
    ClientRecordLoader loader(client, ownerId, pro.get());
    await(loader.loadAll());
    const int reads = transport->count("GET", "/rest/v1/appointments");
    QCoro::Task<void> first = loader.loadMore();
    QCoro::Task<void> second = loader.loadMore();
    await(std::move(second));
    await(std::move(first));
    EXPECT_EQ(transport->count("GET", "/rest/v1/appointments"), reads + 1);
    EXPECT_EQ(loader.state().appointments.size(), 40);
}

// One failing block leaves the rest of the record; a failed summary leaves no next page.
TEST_F(ClientRecordLoaderTest, AFailingBlockKeepsTheRestOfTheRecord)
{
    bookings(21);
    struct Case {
        const char *name;
        const char *path;
        bool habits;
        bool hasMore;
    };
    const Case cases[] = {
        {"habits", "/rpc/client_habits", false, true},
        {"summary", "/rpc/client_history_summary", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        losesRepliesOf(QString::fromUtf8(c.path));
        ClientRecordLoader loader(client, ownerId, pro.get());
        await(loader.loadAll());
        EXPECT_FALSE(loader.state().error);
        EXPECT_EQ(loader.state().appointments.size(), 20);
        EXPECT_EQ(loader.state().identity.name, "Lina Vargas");
        EXPECT_EQ(!loader.state().habits.isEmpty(), c.habits);
        EXPECT_EQ(loader.state().hasMore(), c.hasMore);
    }
}

// The seven blocks share one limit: past it the record is an error, and a block that answers
// later still fills its part.
TEST_F(ClientRecordLoaderTest, TheTimeLimitShowsTheErrorAndLateBlocksStillApply)
{
    bookings(3);
    backend::testkit::ManualClock clock(QDateTime::currentDateTimeUtc(), false);
    backend::Clock::setInstance(&clock);
    // The process's clock comes back however the test ends.
    const std::unique_ptr<backend::Clock, void (*)(backend::Clock *)> restore(
        &clock, [](backend::Clock *) { backend::Clock::setInstance(nullptr); });
    bool limitPassed = false;
    transport->onReply = [&](const backend::HttpRequest &r) {
        if (r.url.path().endsWith("/rpc/client_habits") && !limitPassed) {
            limitPassed = true;
            clock.advance(ClientRecordLoader::timeLimit); // the habits answer comes too late
        }
    };
    ClientRecordLoader loader(client, ownerId, pro.get());
    await(loader.loadAll());
    EXPECT_TRUE(limitPassed);
    EXPECT_TRUE(loader.state().error);
    EXPECT_FALSE(loader.state().loading);
    EXPECT_TRUE(test::waitUntil([&] { return !loader.state().habits.isEmpty(); }, 5000));
    EXPECT_EQ(loader.state().habits.value("visits").toInt(), 3);

    // The retry starts again and, within the limit, shows the record.
    transport->onReply = nullptr;
    await(loader.loadAll());
    EXPECT_FALSE(loader.state().error);
    EXPECT_EQ(loader.state().appointments.size(), 3);
}
