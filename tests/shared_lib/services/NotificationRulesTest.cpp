#include "shared_lib/notifications/NotificationRules.h"

#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/CaseNames.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace brisq::shared;
using namespace brisq::shared::notifications;

namespace {

QVariantMap row(const QString &id, const QString &type, const QVariant &employee,
                const QVariantMap &data = {})
{
    return QVariantMap{{"id", id}, {"type", type}, {"employee_id", employee}, {"data", data},
                       {"read", false}};
}

QStringList idsOf(const QVariantList &listed)
{
    QStringList ids;
    for (const QVariant &n : listed)
        ids << n.toMap().value("id").toString();
    return ids;
}

} // namespace

TEST(NotificationRules, AStaffMemberNeverSeesOthersEvenWhenTwentyFiveNewerRowsAreTheirs)
{
    const RoleInfo staff{false, "salon", "employee", "me"};
    QVariantList rows; // newest first
    for (int i = 0; i < 30; ++i)
        rows << row(QString("other-%1").arg(i), "new_appointment", "someone-else");
    rows << row("mine", "new_appointment", "me");
    EXPECT_EQ(idsOf(listedNotifications(rows, staff, std::nullopt, KindFilter::All)),
              QStringList{"mine"});
}

TEST(NotificationRules, TheOwnerSeesEveryRowOrOnlyTheChosenMembersAtMostTwentyFive)
{
    const RoleInfo owner{true, "salon", "owner", "salon"};
    QVariantList rows;
    for (int i = 0; i < 30; ++i)
        rows << row(QString("n%1").arg(i), "new_appointment", i % 2 ? QVariant("a") : QVariant());
    const QVariantList all = listedNotifications(rows, owner, std::nullopt, KindFilter::All);
    ASSERT_EQ(all.size(), 25);
    EXPECT_EQ(all.first().toMap().value("id"), "n0");
    EXPECT_EQ(all.last().toMap().value("id"), "n24");
    const QVariantList a = listedNotifications(rows, owner, QString("a"), KindFilter::All);
    EXPECT_EQ(a.size(), 15);
    for (const QVariant &n : a)
        EXPECT_EQ(n.toMap().value("employeeId"), "a") << "a legacy map with its aliases";
}

TEST(NotificationRules, AKindWhoseRowsAreOlderThanTheNewestTwentyFiveIsStillListed)
{
    const RoleInfo owner{true, "salon", "owner", "salon"};
    QVariantList rows;
    for (int i = 0; i < 25; ++i)
        rows << row(QString("n%1").arg(i), "new_appointment", QVariant());
    rows << row("proof", "prepayment_submitted", QVariant());
    EXPECT_EQ(idsOf(listedNotifications(rows, owner, std::nullopt, KindFilter::Prepayment)),
              QStringList{"proof"});
}

struct KindCase {
    const char *name;
    QString type;
    QVariantMap data;
    QList<KindFilter> listedUnder; // besides "All"
    CardKind card;
};

class KindsTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindsTest, EachKindHasItsFilterAndItsCardStyle)
{
    const KindCase &c = GetParam();
    QVariantMap n = row("x", c.type, QVariant(), c.data);
    n.insert(c.data);
    for (KindFilter filter : kKindFilters) {
        const bool expected = filter == KindFilter::All || c.listedUnder.contains(filter);
        EXPECT_EQ(matchesKind(n, filter), expected) << int(filter);
    }
    EXPECT_EQ(cardKindOf(n), c.card);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindsTest,
    ::testing::Values(
        KindCase{"NewAppointment", "new_appointment", {}, {KindFilter::Appointments},
                 CardKind::NewAppointment},
        KindCase{"LoyaltyReward", "new_appointment", {{"isLoyaltyReward", true}},
                 {KindFilter::Loyalty}, CardKind::LoyaltyReward},
        KindCase{"LoyaltyFlagAsText", "new_appointment", {{"isLoyaltyReward", "true"}},
                 {KindFilter::Appointments}, CardKind::NewAppointment},
        KindCase{"Proof", "prepayment_submitted", {}, {KindFilter::Prepayment},
                 CardKind::PrepaymentProof},
        KindCase{"AutoCancelled", "prepayment_auto_cancelled", {}, {KindFilter::AutoCancelled},
                 CardKind::AutoCancelled},
        KindCase{"ProposalAccepted", "appointment_proposal_response", {{"accepted", true}},
                 {KindFilter::Proposals}, CardKind::ProposalAccepted},
        KindCase{"ProposalRefused", "appointment_proposal_response", {{"accepted", false}},
                 {KindFilter::Proposals}, CardKind::ProposalRefused},
        KindCase{"ProposalExpired", "appointment_proposal_expired", {}, {KindFilter::Proposals},
                 CardKind::ProposalExpired},
        KindCase{"Birthday", "client_birthday_appointment", {}, {}, CardKind::Birthday},
        KindCase{"CancelledByClient", "appointment_cancelled_by_client", {}, {},
                 CardKind::CancelledByClient},
        KindCase{"Rescheduled", "appointment_rescheduled_by_client", {}, {},
                 CardKind::RescheduledByClient},
        KindCase{"RequestAnswer", "reschedule_request_response", {}, {},
                 CardKind::RequestAnswer},
        KindCase{"Message", "message_from_client", {}, {}, CardKind::Message},
        KindCase{"Review", "new_review", {}, {}, CardKind::Review},
        KindCase{"CancelledAppointmentIsPlain", "cancelled_appointment", {}, {},
                 CardKind::Other}),
    brisq::test::byName);

TEST(NotificationRules, DaySectionsEndSixDaysBeforeToday)
{
    const QDate today(2030, 3, 15);
    EXPECT_EQ(daySectionOf(today, today), DaySection::Today);
    EXPECT_EQ(daySectionOf(today.addDays(-1), today), DaySection::Yesterday);
    EXPECT_EQ(daySectionOf(today.addDays(-5), today), DaySection::ThisWeek);
    EXPECT_EQ(daySectionOf(today.addDays(-6), today), DaySection::Older);

    const QDateTime now(today, QTime(10, 0));
    const QVariantList rows{
        QVariantMap{{"id", "old"}, {"createdAt", QDateTime(today.addDays(-6), QTime(23, 0))}},
        QVariantMap{{"id", "week"}, {"createdAt", QDateTime(today.addDays(-5), QTime(0, 0))}},
        QVariantMap{{"id", "unreadable"}, {"createdAt", "yesterday"}},
    };
    const QList<DayGroup> groups = groupByDay(rows, now);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].section, DaySection::Today) << "an unreadable date counts as now";
    EXPECT_EQ(groups[1].section, DaySection::ThisWeek);
    EXPECT_EQ(groups[2].section, DaySection::Older);
}

// The sections are the salon's days: at 00:30 on 10 January in Costa Rica, a notification of
// 23:30 on the 9th there is yesterday's, though on a machine keeping Tokyo's time both fall on
// the 10th.
TEST(NotificationRules, DaySectionsAreTheSalonsDays)
{
    const brisq::test::ScopedMachineZone tokyo("Asia/Tokyo");
    const QTimeZone costaRica("America/Costa_Rica");
    const QDateTime now(QDate(2030, 1, 10), QTime(0, 30), costaRica);
    const QVariantList rows{
        QVariantMap{{"id", "late"}, {"createdAt", "2030-01-10T05:30:00.000Z"}},
        QVariantMap{{"id", "fresh"}, {"createdAt", "2030-01-10T06:20:00.000Z"}},
    };
    const QList<DayGroup> groups = groupByDay(rows, now);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].section, DaySection::Today);
    EXPECT_EQ(groups[0].notifications.first().toMap().value("id"), "fresh");
    EXPECT_EQ(groups[1].section, DaySection::Yesterday);
    EXPECT_EQ(groups[1].notifications.first().toMap().value("id"), "late");
}

TEST(NotificationRules, DetailKindsFollowTheTypeTheLoyaltyFlagAndTheResolution)
{
    struct Case {
        QVariantMap notification;
        DetailKind kind;
    };
    const QList<Case> cases{
        {{{"type", "new_appointment"}, {"isLoyaltyReward", true}}, DetailKind::LoyaltyAppointment},
        {{{"type", "new_appointment"}}, DetailKind::NewAppointment},
        {{{"type", "cancelled_appointment"}}, DetailKind::Cancelled},
        {{{"type", "reschedule_request_response"}, {"resolution", "accepted"}},
         DetailKind::RequestAccepted},
        {{{"type", "reschedule_request_response"}, {"resolution", "declined"}},
         DetailKind::RequestRefused},
        {{{"type", "reschedule_request_response"}}, DetailKind::RequestRefused},
        {{{"type", "message_from_client"}}, DetailKind::Other},
        {{}, DetailKind::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(detailKindOf(c.notification), c.kind) << c.notification.value("type").toString().toStdString();
}
