// Which appointments the deposit screens list and in what order: the open deposits (proofs to
// check first, then unpaid ones, each by deadline) and the urgent proofs a member may decide.
#include "shared_lib/deposits/DepositLists.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

const QDateTime now(QDate(2030, 3, 4), QTime(12, 0), Qt::UTC);

QString at(qint64 hours)
{
    return now.addSecs(hours * 3600).toString(Qt::ISODateWithMs);
}

QVariantMap deposit(const QString &id, const QVariantMap &columns)
{
    QVariantMap row{{"id", id}, {"status", "confirmed"}, {"prepayment_required", true}};
    row.insert(columns);
    return row;
}

QStringList idsOf(const QVariantList &rows)
{
    return appointmentIdsOf(rows);
}

} // namespace

TEST(DepositListsTest, OpenDepositsAreProofsFirstThenUnpaidEachByDeadline)
{
    const QVariantList rows{
        deposit("late-proof", {{"prepayment_status", "submitted"}, {"prepayment_deadline", at(72)}}),
        deposit("unpaid-soon", {{"prepayment_status", "pending"}, {"prepayment_deadline", at(2)}}),
        deposit("early-proof", {{"prepayment_status", "submitted"}, {"prepayment_deadline", at(24)}}),
        // No status reads as not paid yet; without a deadline the start orders it.
        deposit("no-status", {{"date", at(120)}}),
        // An unreadable deadline counts as none.
        deposit("bad-deadline", {{"prepayment_status", "pending"},
                                 {"prepayment_deadline", "demain"},
                                 {"appointment_date", at(24)}}),
        // Neither date: now.
        deposit("no-date", {{"prepayment_status", "pending"}}),
        // Not open: decided, cancelled, missed, not asked for.
        deposit("validated", {{"prepayment_status", "confirmed"}}),
        deposit("refused", {{"prepayment_status", "rejected"}}),
        deposit("cancelled", {{"prepayment_status", "submitted"}, {"status", "cancelled"}}),
        deposit("no-show", {{"prepayment_status", "submitted"}, {"status", "no_show"}}),
        deposit("not-asked", {{"prepayment_required", false}, {"prepayment_status", "pending"}}),
        deposit("asked-as-text", {{"prepayment_required", "true"}, {"prepayment_status", "pending"}}),
    };
    const PendingDeposits open = pendingDepositsOf(rows, now);
    EXPECT_EQ(idsOf(open.toReview), (QStringList{"early-proof", "late-proof"}));
    EXPECT_EQ(idsOf(open.awaitingClient),
              (QStringList{"no-date", "unpaid-soon", "bad-deadline", "no-status"}));
    EXPECT_FALSE(open.isEmpty());
    EXPECT_TRUE(pendingDepositsOf(rows.mid(6), now).isEmpty());
}

// The watch takes over only for someone the backend lets decide: the owner for the whole salon,
// a staff member for their own appointments, nobody unknown.
TEST(DepositListsTest, UrgentProofsAreTheCloseOnesTheMemberMayDecide)
{
    const QString owner = QStringLiteral("owner-1");
    const QString staff = QStringLiteral("staff-1");
    const auto proof = [&](const QString &id, const QString &employee, qint64 hoursAhead,
                           const QVariantMap &more = {}) {
        QVariantMap row = deposit(id, {{"prepayment_status", "submitted"},
                                       {"pro_id", owner},
                                       {"employee_id", employee},
                                       {"appointment_date", at(hoursAhead)}});
        row.insert(more);
        return row;
    };
    const QVariantList rows{
        proof("staff-in-3h", staff, 3),
        proof("owner-started-23h-ago", owner, -23),
        proof("owner-in-23h", owner, 23),
        proof("owner-in-25h", owner, 25),
        proof("colleague-in-1h", QStringLiteral("staff-2"), 1),
        proof("staff-pending", staff, 2, {{"prepayment_status", "pending"}}),
        proof("staff-cancelled", staff, 2, {{"status", "cancelled"}}),
        proof("staff-unreadable", staff, 2, {{"appointment_date", "bientôt"}}),
        // A legacy map: "date" stands for the start.
        QVariantMap{{"id", "staff-legacy-in-1h"}, {"status", "confirmed"},
                    {"prepaymentStatus", "submitted"}, {"prepayment_status", "submitted"},
                    {"pro_id", owner}, {"employeeId", staff}, {"date", at(1)}},
    };
    struct Case {
        const char *who;
        RoleInfo member;
        QStringList urgent;
    };
    const Case cases[] = {
        {"owner",
         {true, owner, "owner", owner},
         {"owner-started-23h-ago", "colleague-in-1h", "staff-legacy-in-1h", "staff-in-3h",
          "owner-in-23h"}},
        {"staff", {false, owner, "employee", staff}, {"staff-legacy-in-1h", "staff-in-3h"}},
        {"collaborator elsewhere", {false, owner, "collaborator", "staff-9"}, {}},
        {"nobody signed in", {false, owner, "employee", QString()}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(urgentPrepaymentsOf(rows, c.member, now)), c.urgent) << c.who;
}
