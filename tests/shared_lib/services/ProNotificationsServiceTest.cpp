/*
 * Tests the salon's notification service against the backend fixture: a live feed from watch, read
 * marks one at a time and in bulk, deletion, and reading one appointment as a legacy map. notify
 * writes rows straight into pro_notifications, as the backend would. The test then checks the
 * service's view of them, either by polling the latest rowsChanged snapshot with waitUntil or by
 * reading the stored read flag back with readOf.
 */
#include "shared_lib/services/ProNotificationsService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QUuid>

using namespace brisq;
using test::await;

namespace {

class ProNotificationsServiceTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The member starts with a null client and is replaced here, once the base SetUp has run,
        // by a service built on pro.
        notices = shared::ProNotificationsService(pro.get());
    }
    // A notification the backend writes for the salon; returns its id.
    QString notify(const QVariant &employee, const QString &type = "new_appointment",
                   const QVariantMap &data = {})
    {
        // A fresh id per call gives a distinct row that the test can later find, mark or delete.
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        insert("pro_notifications", QVariantMap{{"id", id},
                                                {"pro_id", ownerId},
                                                {"employee_id", employee},
                                                {"type", type},
                                                {"data", data}});
        return id;
    }
    bool readOf(const QString &id) { return onlyRow("pro_notifications", "id", id).value("read").toBool(); }

    shared::ProNotificationsService notices{nullptr};
};

} // namespace

TEST_F(ProNotificationsServiceTest, TheFeedFollowsInsertsReadMarksAndDeletions)
{
    // watch is given a null parent, so the unique_ptr is what deletes the feed when the test ends.
    shared::NotificationFeed *feed = notices.watch(ownerId, nullptr);
    std::unique_ptr<shared::NotificationFeed> owned(feed);
    QVariantList rows;
    QObject watching; // the slot's context: gone before `rows`
    QObject::connect(feed, &shared::NotificationFeed::rowsChanged, &watching,
                     [&](const QVariantList &r) { rows = r; });
    const QString first = notify(QVariant());
    ASSERT_TRUE(test::waitUntil([&] { return rows.size() == 1; }, 10000));
    const QString second = notify(QVariant(), "new_review", {{"rating", 4}});
    ASSERT_TRUE(test::waitUntil([&] { return rows.size() == 2; }, 10000));
    // The newest row comes first, so the earlier notice ends up last in the snapshot.
    EXPECT_EQ(rows.first().toMap().value("id"), second) << "newest first";

    await(notices.markRead(first));
    // first sits last in newest-first order, so its read flag there shows the mark reached the
    // feed.
    ASSERT_TRUE(test::waitUntil(
        [&] { return rows.last().toMap().value("read").toBool(); }, 10000));
    await(notices.remove(second));
    ASSERT_TRUE(test::waitUntil([&] { return rows.size() == 1; }, 10000));
    // The deletion is checked in the table as well, not only in the feed.
    EXPECT_TRUE(rowsWhere("pro_notifications", "id", second).isEmpty());
}

TEST_F(ProNotificationsServiceTest, MarkAllMarksOnlyWhatTheStaffRuleShows)
{
    const QString member = addStaff();
    const QString mine = notify(ownerId);
    const QString members = notify(member);
    const QString nobodys = notify(QVariant());
    const shared::RoleInfo owner{true, ownerId, "owner", ownerId};

    // With a member id, only that member's notices are marked: the owner's own notice and the
    // unassigned one stay unread, and only the marked ids come back.
    const QStringList marked = await(notices.markAllRead(owner, member));
    EXPECT_EQ(marked, QStringList{members});
    EXPECT_TRUE(readOf(members));
    EXPECT_FALSE(readOf(mine));
    EXPECT_FALSE(readOf(nobodys));

    // With no member, the two notices still unread are marked. Their order is not fixed, so they
    // are compared as sets.
    const QStringList rest = await(notices.markAllRead(owner, std::nullopt));
    EXPECT_EQ(QSet<QString>(rest.begin(), rest.end()), (QSet<QString>{mine, nobodys}));
    EXPECT_TRUE(await(notices.markAllRead(owner, std::nullopt)).isEmpty())
        << "nothing left unread: nothing written";
}

TEST_F(ProNotificationsServiceTest, TheAppointmentComesAsALegacyMapOrNone)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    appointment("2031-02-03T10:00", {{"id", id},
                                     {"employee_id", ownerId},
                                     {"client_name", "Lucía"},
                                     {"service_name", "Coupe"},
                                     {"duration", 30},
                                     {"price", 5000}});
    const std::optional<QVariantMap> read = await(notices.appointment(id));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("service"), "Coupe");
    EXPECT_EQ(read->value("clientName"), "Lucía");
    EXPECT_FALSE(read->value("date").isNull());
    // An id with no appointment row gives an empty optional rather than a failure.
    EXPECT_FALSE(await(notices.appointment(QUuid::createUuid().toString(QUuid::WithoutBraces))));
}
