// The live deposit sources through the real gateway: the urgent watch takes over when a close
// proof waits and lets go once it is decided, only for whoever may decide it; the open-deposit
// feed says a failure before its first rows instead of an empty list, and follows decisions.
#include "shared_lib/deposits/PendingDepositsFeed.h"
#include "shared_lib/deposits/UrgentPrepaymentWatch.h"
#include "shared_lib/services/PrepaymentActionsService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

class DepositWatchesTest : public test::ServiceTest {
protected:
    // One of the salon's appointments, performed by `employee` (the owner when empty), starting
    // `hours` from now with a proof waiting; returns its id.
    QString proofIn(double hours, const QString &employee = {}, const QVariantMap &more = {})
    {
        const QString id = test::newRowId();
        QVariantMap row{{"id", id},
                        {"pro_id", ownerId},
                        {"employee_id", employee.isEmpty() ? ownerId : employee},
                        {"client_name", "Awa"},
                        {"service_name", "Tresses"},
                        {"appointment_date",
                         QDateTime::currentDateTimeUtc().addSecs(qint64(hours * 3600))},
                        {"duration", 30},
                        {"status", "confirmed"},
                        {"prepayment_required", true},
                        {"prepayment_amount", 2000},
                        {"prepayment_status", "submitted"}};
        row.insert(more);
        insert("appointments", row);
        return id;
    }
    RoleInfo ownerRole() const { return {true, ownerId, QStringLiteral("owner"), ownerId}; }

    static constexpr int kDelivered = 10000; // far from any plausible delivery time
};

} // namespace

TEST_F(DepositWatchesTest, TheUrgentWatchTakesOverWhileACloseProofWaitsAndLetsGoOnceDecided)
{
    proofIn(30);   // not close yet
    proofIn(-25);  // started more than a day ago
    proofIn(2, {}, {{"status", "cancelled"}});
    const QString soon = proofIn(3);

    UrgentPrepaymentWatch watch(ownerRole(), nullptr, pro.get());
    QList<QStringList> shown;
    QObject watching; // the slot's context: gone before `shown`
    QObject::connect(&watch, &UrgentPrepaymentWatch::urgentChanged, &watching,
                     [&](const QVariantList &urgent) { shown.append(appointmentIdsOf(urgent)); });
    ASSERT_TRUE(test::waitUntil([&] { return !shown.isEmpty(); }, kDelivered));
    EXPECT_EQ(shown.last(), QStringList{soon});

    // A proof arriving for an earlier appointment joins the list, first.
    const QString sooner = proofIn(1);
    ASSERT_TRUE(test::waitUntil([&] { return shown.last().size() == 2; }, kDelivered));
    EXPECT_EQ(shown.last(), (QStringList{sooner, soon}));

    // Changes elsewhere in the salon read again and find the same ids: nothing is signalled
    // (checked over the whole run below), until a third close proof comes.
    proofIn(50);
    watch.reload();
    watch.reload();
    const QString third = proofIn(5);
    ASSERT_TRUE(test::waitUntil([&] { return shown.last().size() == 3; }, kDelivered));
    EXPECT_EQ(shown.last(), (QStringList{sooner, soon, third}));

    // Each decision lets one go; once all are decided the workspace is back.
    const PrepaymentActionsService deposits(pro.get());
    await(deposits.validate({{"id", sooner}}));
    await(deposits.reject({{"id", soon}}, QString()));
    await(deposits.validate({{"id", third}}));
    ASSERT_TRUE(test::waitUntil([&] { return watch.urgent().isEmpty(); }, kDelivered));
    EXPECT_TRUE(shown.last().isEmpty());
    for (int i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown.at(i), shown.at(i - 1)) << "signalled only on a change";
}

// Reads are numbered: one begun before a decision and answered after a newer read (begun after
// it) never brings the decided proof back; a proof decided here leaves the list at once.
TEST_F(DepositWatchesTest, AnOlderReadNeverBringsBackWhatANewerOneLeftOut)
{
    const QString decided = proofIn(2);
    const QString waiting = proofIn(3);
    UrgentPrepaymentWatch watch(ownerRole(), nullptr, pro.get());
    QList<QStringList> shown;
    QObject watching; // the slot's context: gone before `shown`
    QObject::connect(&watch, &UrgentPrepaymentWatch::urgentChanged, &watching,
                     [&](const QVariantList &urgent) { shown.append(appointmentIdsOf(urgent)); });
    ASSERT_TRUE(test::waitUntil([&] { return watch.urgent().size() == 2; }, kDelivered));

    // The next read's reply (the proof still waiting in it) is held back until the proof has
    // been decided here and a newer read has given its list.
    bool held = false;
    int reads = 0;
    transport->onReply = [&](const backend::HttpRequest &request) {
        if (request.method != "GET" || !request.url.path().endsWith(QStringLiteral("/appointments")))
            return;
        ++reads;
        if (held)
            return;
        held = true;
        await(PrepaymentActionsService(pro.get()).validate({{"id", decided}}));
        const int before = reads;
        watch.forget(decided);
        EXPECT_EQ(appointmentIdsOf(watch.urgent()), QStringList{waiting}) << "gone at once";
        EXPECT_TRUE(test::waitUntil([&] { return reads > before; }, kDelivered));
    };
    watch.reload();
    ASSERT_TRUE(test::waitUntil([&] { return held && reads >= 2; }, kDelivered));
    transport->onReply = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(appointmentIdsOf(watch.urgent()), QStringList{waiting});
    const qsizetype firstWithout = shown.indexOf(QStringList{waiting});
    ASSERT_GE(firstWithout, 0);
    for (qsizetype i = firstWithout; i < shown.size(); ++i)
        EXPECT_FALSE(shown.at(i).contains(decided)) << "brought back by an older read at " << i;
}

// A staff member is held only by the proofs of their own appointments, which the backend lets
// them decide; a colleague's proof never locks them out.
TEST_F(DepositWatchesTest, AStaffMemberIsHeldOnlyByProofsTheyMayDecide)
{
    QString staffId;
    const auto staffClient = signedInStaff("employee", &staffId);
    const QString colleague = addStaff();
    proofIn(1, colleague);
    const QString own = proofIn(2, staffId);

    UrgentPrepaymentWatch watch({false, ownerId, QStringLiteral("employee"), staffId}, nullptr,
                                staffClient.get());
    ASSERT_TRUE(test::waitUntil([&] { return !watch.urgent().isEmpty(); }, kDelivered));
    EXPECT_EQ(appointmentIdsOf(watch.urgent()), QStringList{own});

    // What holds them they can settle themselves.
    await(PrepaymentActionsService(staffClient.get()).validate({{"id", own}}));
    ASSERT_TRUE(test::waitUntil([&] { return watch.urgent().isEmpty(); }, kDelivered));
}

TEST_F(DepositWatchesTest, TheOpenDepositFeedSaysAFailureBeforeRowsAndFollowsDecisions)
{
    const QString proof = proofIn(48);
    const QString unpaid = proofIn(72, {}, {{"prepayment_status", QVariant()}});
    proofIn(96, {}, {{"prepayment_status", "confirmed"}});

    // The first read of the salon's appointments is lost on the way back.
    transport->loseReply = [](const backend::HttpRequest &r) {
        return r.method == "GET" && r.url.path().endsWith(QStringLiteral("/appointments"));
    };
    PendingDepositsFeed feed(nullptr, pro.get());
    ASSERT_TRUE(test::waitUntil(
        [&] { return feed.state() != PendingDepositsFeed::State::Waiting; }, kDelivered));
    EXPECT_EQ(feed.state(), PendingDepositsFeed::State::Failed) << "never an empty list";
    EXPECT_FALSE(feed.failure().isEmpty());
    EXPECT_EQ(feed.ownerId(), ownerId);

    transport->loseReply = nullptr;
    feed.retry();
    ASSERT_TRUE(test::waitUntil(
        [&] { return feed.state() == PendingDepositsFeed::State::Ready; }, kDelivered));
    EXPECT_EQ(appointmentIdsOf(feed.deposits().toReview), QStringList{proof});
    EXPECT_EQ(appointmentIdsOf(feed.deposits().awaitingClient), QStringList{unpaid});

    // Decided elsewhere (the card): it leaves the list without any reload.
    await(PrepaymentActionsService(pro.get()).validate({{"id", proof}}));
    ASSERT_TRUE(test::waitUntil([&] { return feed.deposits().toReview.isEmpty(); }, kDelivered));
    EXPECT_EQ(appointmentIdsOf(feed.deposits().awaitingClient), QStringList{unpaid});
}
