#include "shared_lib/services/UnreadNotifications.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/TcpRelay.h"
#include "tests/support/WaitUntil.h"

using namespace brisq;

namespace {

class UnreadNotificationsTest : public test::ServiceTest {
protected:
    void notify(const QString &salon, const QVariant &employee)
    {
        insert(QStringLiteral("pro_notifications"),
               QVariantMap{{"pro_id", salon}, {"employee_id", employee}, {"type", "new_appointment"}});
    }
};

} // namespace

TEST_F(UnreadNotificationsTest, TheCountGoesOnAfterTheConnectionIsLost)
{
    // The salon's owner on a client whose every connection goes through the relay.
    test::TcpRelay relay(test::GatewayProcess::shared().url());
    auto client = test::makeClient(relay.url(), test::GatewayProcess::shared().anonKey());
    const QString salon = signUpOwner(*client);
    notify(salon, QVariant());

    shared::UnreadNotifications unread({true, salon, QStringLiteral("owner"), salon}, nullptr,
                                       client.get());
    QList<int> counts;
    QObject watching; // the slot's context: gone before `counts`
    QObject::connect(&unread, &shared::UnreadNotifications::countChanged, &watching,
                     [&](int count) { counts << count; });
    ASSERT_TRUE(test::waitUntil([&] { return unread.count() == 1; }, 10000));

    // The socket drops: the stream reports a failure, rejoins and reads its rows again, so a
    // notification inserted meanwhile is counted.
    relay.dropAll();
    notify(salon, QVariant());
    ASSERT_TRUE(test::waitUntil([&] { return unread.count() == 2; }, 20000)) << unread.count();
    EXPECT_TRUE(std::any_of(crashes->reports.begin(), crashes->reports.end(), [](const auto &r) {
        return r.reason.contains(QStringLiteral("notificationStream"));
    })) << "the drop was reported as a failure of the stream";

    // And it keeps following changes as they come.
    notify(salon, QVariant());
    ASSERT_TRUE(test::waitUntil([&] { return unread.count() == 3; }, 10000));
    EXPECT_EQ(counts, (QList<int>{1, 2, 3}));
}

TEST_F(UnreadNotificationsTest, OwnerCountsEveryUnreadRowStaffOnlyTheirOwn)
{
    struct Case {
        const char *name;
        bool owner;
        int unread;
    };
    const QString me = QStringLiteral("staff-1");
    const QVariantList rows{
        QVariantMap{{"employee_id", me}, {"read", false}},
        QVariantMap{{"employee_id", me}, {"read", QVariant()}},
        QVariantMap{{"employee_id", me}, {"read", true}},
        QVariantMap{{"employee_id", "staff-2"}, {"read", false}},
        QVariantMap{{"employee_id", QVariant()}, {"read", false}},
    };
    for (const Case &c : {Case{"owner", true, 4}, Case{"staff", false, 2}}) {
        shared::RoleInfo role{c.owner, QStringLiteral("salon"), QString(), me};
        EXPECT_EQ(shared::unreadNotificationsOf(rows, role), c.unread) << c.name;
    }
    // Nobody known: every unread row.
    EXPECT_EQ(shared::unreadNotificationsOf(rows, shared::RoleInfo{}), 4);
}
