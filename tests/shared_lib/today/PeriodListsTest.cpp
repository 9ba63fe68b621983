// The lists behind a period's figures: what the read returns (the period's bounds, the status,
// one person or the salon, newest first), which rows each list keeps and which the
// overdue-deposit rule sets aside, the savings of a discount, and why an appointment was lost.
#include "shared_lib/today/PeriodLists.h"

#include "platform/backend_client/common/Outcome.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/RowIds.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::idsOf;
using brisq::test::newRowId;
using brisq::test::salonTime;

namespace {

QString utc(const QString &salonWallClock)
{
    return salonTime(salonWallClock).toUTC().toString(Qt::ISODateWithMs);
}

class PeriodListsTest : public test::ServiceTest {
protected:
    QString booking(const QString &wallClock, QVariantMap columns = {})
    {
        const QString id = newRowId();
        columns.insert("id", id);
        if (!columns.contains("employee_id"))
            columns.insert("employee_id", ownerId);
        appointment(wallClock, columns);
        return id;
    }
};

} // namespace

TEST_F(PeriodListsTest, APeriodReadsItsStatusNewestFirstForTheSalonOrOnePerson)
{
    const QString staff = addStaff();
    booking("2030-02-28T23:00", {{"employee_id", ""}});
    const QString first = booking("2030-03-01T00:00");
    const QString mine = booking("2030-03-10T10:00", {{"employee_id", staff}});
    const QString last = booking("2030-03-31T23:59");
    booking("2030-04-01T00:00", {{"employee_id", ""}});
    const QString cancelled = booking("2030-03-11T10:00", {{"status", "cancelled"}});
    const QString noShow = booking("2030-03-12T10:00", {{"status", "no_show"}});

    PeriodListService lists(pro.get());
    const PeriodBoundsText march{utc("2030-03-01T00:00"), utc("2030-04-01T00:00")};
    EXPECT_EQ(idsOf(await(lists.appointments(ownerId, ListedStatus::Confirmed, march, std::nullopt))),
              (QStringList{last, mine, first}));
    EXPECT_EQ(idsOf(await(lists.appointments(ownerId, ListedStatus::Confirmed, march, staff))), QStringList{mine});
    EXPECT_EQ(idsOf(await(lists.appointments(ownerId, ListedStatus::NoShow, march, std::nullopt))),
              QStringList{noShow});
    EXPECT_EQ(idsOf(await(lists.appointments(ownerId, ListedStatus::Cancelled, march, std::nullopt))),
              QStringList{cancelled});
    // "me" without anyone signed in filters on an empty id: nothing.
    EXPECT_EQ(await(lists.appointments(ownerId, ListedStatus::Confirmed, march, employeeIdOfFilter("me", {})))
                  .size(),
              0);

    const QMap<QString, QString> names = await(lists.staffNames(ownerId));
    EXPECT_EQ(names.value(staff), QStringLiteral("Lu Staff"));
    EXPECT_EQ(names.value(ownerId), QStringLiteral("Ana Mora"));
}

TEST(PeriodListFilter, EmployeeFilterNamesThePersonOrTheSalon)
{
    EXPECT_EQ(employeeIdOfFilter({}, "u1"), std::nullopt);
    EXPECT_EQ(employeeIdOfFilter("all", "u1"), std::nullopt);
    EXPECT_EQ(employeeIdOfFilter("me", "u1"), QStringLiteral("u1"));
    EXPECT_EQ(employeeIdOfFilter("me", {}), QString());
    EXPECT_EQ(employeeIdOfFilter("s9", "u1"), QStringLiteral("s9"));
}

// The rows read back from the backend, kept or set aside by each list.
TEST_F(PeriodListsTest, EachListKeepsItsRowsAndTheUpcomingOneSetsOverdueDepositsAside)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString past = now.addDays(-1).toString(Qt::ISODateWithMs);
    auto deposit = [&](const QString &status, bool loyalty = false) {
        return QVariantMap{{"prepayment_required", true},
                           {"prepayment_deadline", past},
                           {"prepayment_status", status},
                           {"is_loyalty_reward", loyalty}};
    };
    const QString plain = booking("2030-05-01T09:00");
    const QString reward = booking("2030-05-01T10:00", {{"is_loyalty_reward", true}});
    const QString promo = booking("2030-05-01T11:00", {{"discount_percent", 20}, {"price", 8000}});
    const QString proof = booking("2030-05-01T12:00", deposit("submitted"));
    const QString unpaid = booking("2030-05-01T13:00", deposit("pending"));
    const QString refused = booking("2030-05-01T14:00", deposit("rejected"));
    const QString unpaidReward = booking("2030-05-01T15:00", deposit("pending", true));
    const QVariantList rows = await(PeriodListService(pro.get()).appointments(
        ownerId, ListedStatus::Confirmed, {utc("2030-05-01T00:00"), utc("2030-05-02T00:00")}, std::nullopt));
    ASSERT_EQ(rows.size(), 7);

    struct Case {
        const char *name;
        PeriodListMode mode;
        QStringList listed;
        QStringList overdue;
        QStringList reasons;
    };
    const Case cases[] = {
        {"Past", {}, {unpaidReward, refused, unpaid, proof, promo, reward, plain}, {}, {}},
        {"Upcoming",
         {.upcoming = true},
         {proof, promo, reward, plain},
         {unpaidReward, refused, unpaid},
         {"prepayment_not_submitted", "prepayment_rejected", "prepayment_not_submitted"}},
        {"LoyaltyOnly", {.loyaltyOnly = true}, {unpaidReward, reward}, {}, {}},
        {"UpcomingLoyaltyOnly",
         {.upcoming = true, .loyaltyOnly = true},
         {reward},
         {unpaidReward},
         {"prepayment_not_submitted"}},
        {"DiscountOnly", {.discountOnly = true}, {promo}, {}, {}},
        {"DepositsToValidate", {.depositsToValidate = true}, {proof}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodSelection kept = selectPeriodRows(rows, c.mode, now);
        EXPECT_EQ(idsOf(kept.listed), c.listed);
        QStringList overdue;
        QStringList reasons;
        for (const OverdueRow &row : kept.overdue) {
            overdue.append(row.appointment.value("id").toString());
            reasons.append(row.reason);
        }
        EXPECT_EQ(overdue, c.overdue);
        EXPECT_EQ(reasons, c.reasons);
    }
}

struct SavingsCase {
    const char *name;
    QVariantMap appointment;
    double savings;
};

class Savings : public ::testing::TestWithParam<SavingsCase> {};

TEST_P(Savings, AreTracedBackFromThePriceAndTheDiscount)
{
    EXPECT_DOUBLE_EQ(savingsOf(GetParam().appointment), GetParam().savings);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Savings,
    ::testing::Values(
        SavingsCase{"PercentOnly", {{"discount_percent", 20}, {"price", 8000}}, 2000},
        SavingsCase{"UndiscountedPriceKept",
                    {{"discount_percent", 20}, {"price", 8000}, {"original_price", 9000}},
                    1000},
        SavingsCase{"LegacyKeys", {{"discountPercent", 50}, {"price", 500}}, 500},
        SavingsCase{"WholePriceOffWithoutTheOriginal", {{"discount_percent", 100}, {"price", 0}}, 0},
        SavingsCase{"NoDiscount", {{"price", 8000}}, 0}),
    brisq::test::byName);

TEST(LossReason, IsReadFromTheStatusThenTheCancellationReason)
{
    const struct {
        const char *status;
        QVariant reason;
        LossReason expected;
    } cases[] = {
        {"no_show", "pro", LossReason::NoShow},
        {"cancelled", "pro", LossReason::CancelledByPro},
        {"cancelled", "prepayment_not_submitted", LossReason::DepositNotSubmitted},
        {"cancelled", "prepayment_rejected", LossReason::DepositRejected},
        {"cancelled", "client", LossReason::CancelledByClient},
        {"cancelled", QVariant(), LossReason::CancelledByClient},
    };
    for (const auto &c : cases) {
        QVariantMap row{{"status", c.status}};
        if (c.reason.isValid())
            row.insert("cancel_reason", c.reason);
        EXPECT_EQ(lossReasonOf(row), c.expected) << c.status << " " << c.reason.toString().toStdString();
    }
}
