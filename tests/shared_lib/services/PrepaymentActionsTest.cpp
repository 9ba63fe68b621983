// The deposit decisions through the gateway: each is written on a proof still waiting (a refund
// still owed) and told to the client once; a second decision, or two people deciding at once,
// leaves the first one standing, tells nobody again and says it was already decided.
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/PrepaymentActionsService.h"

#include "platform/backend_client/common/Outcome.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <functional>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

using Decision = std::function<QCoro::Task<void>(const PrepaymentActionsService &, QVariantMap)>;

const Decision validating = [](const PrepaymentActionsService &s, QVariantMap a) {
    return s.validate(std::move(a));
};
const Decision rejecting = [](const PrepaymentActionsService &s, QVariantMap a) {
    return s.reject(std::move(a), QStringLiteral("Montant incomplet"));
};
const Decision refunding = [](const PrepaymentActionsService &s, QVariantMap a) {
    return s.refund(std::move(a));
};

class PrepaymentActionsTest : public test::ServiceTest {
protected:
    // An appointment of the salon performed by `employeeId`, with the client, a deposit of
    // 3000 and the given columns; returns the legacy map a screen would hold.
    QVariantMap appointmentWith(const QVariantMap &columns, const QString &employeeId = {})
    {
        const QString id = test::newRowId();
        QVariantMap row{{"id", id},
                        {"pro_id", ownerId},
                        {"employee_id", employeeId.isEmpty() ? ownerId : employeeId},
                        {"client_id", clientId},
                        {"salon_name", "Salon Ana"},
                        {"service_name", "Coupe"},
                        // one hour apart: the backend refuses overlapping bookings
                        {"appointment_date", start.addSecs(3600 * ++count)},
                        {"duration", 30},
                        {"status", "confirmed"},
                        {"prepayment_required", true},
                        {"prepayment_amount", 3000}};
        row.insert(columns);
        insert("appointments", row);
        return {{"id", id},
                {"client_id", clientId},
                {"date", row.value("appointment_date").toDateTime().toString(Qt::ISODateWithMs)},
                {"service", "Coupe"},
                {"salonName", "Salon Ana"},
                {"prepaymentAmount", 3000}};
    }
    QVariantMap rowOf(const QVariantMap &appointment)
    {
        return onlyRow("appointments", "id", appointment.value("id"));
    }
    // The client's notices about the appointment.
    QVariantList noticesAbout(const QVariantMap &appointment)
    {
        QVariantList out;
        for (const QVariant &n : rowsWhere("client_notifications", "client_id", clientId)) {
            if (n.toMap().value("data").toMap().value("appointmentId") == appointment.value("id"))
                out.append(n);
        }
        return out;
    }
    static bool alreadySettled(const backend::Outcome<void> &outcome)
    {
        return outcome.errorAs<DepositAlreadySettledError>() != nullptr;
    }

    const QString clientId = test::newRowId();
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(20);
    int count = 0;
};

} // namespace

TEST_F(PrepaymentActionsTest, EachDecisionIsWrittenOnceAndToldOnce)
{
    struct Case {
        const char *name;
        QVariantMap columns;
        Decision decide;
        Decision again; // a second decision on the same deposit
        QVariantMap written;
        QString notice;
        QVariantMap told; // data keys of the notice
    };
    const QVariantMap submitted{{"prepayment_status", "submitted"},
                                {"prepayment_justificatif_url", "https://proof/1.jpg"}};
    const QVariantMap owed{
        {"prepayment_status", "confirmed"}, {"status", "cancelled"}, {"refund_status", "pending"}};
    const Case cases[] = {
        {"validated",
         submitted,
         validating,
         validating,
         {{"prepayment_status", "confirmed"}},
         "prepayment_validated",
         {{"amount", 3000}, {"serviceName", "Coupe"}, {"salonName", "Salon Ana"}}},
        {"rejected",
         submitted,
         rejecting,
         validating,
         {{"prepayment_status", "rejected"},
          {"prepayment_rejection_note", "Montant incomplet"},
          {"prepayment_justificatif_url", "https://proof/1.jpg"}, // the proof stays
          {"status", "confirmed"}},
         "prepayment_rejected",
         {{"rejectionNote", "Montant incomplet"}, {"serviceName", "Coupe"}}},
        {"refunded",
         owed,
         refunding,
         refunding,
         {{"refund_status", "done"}, {"prepayment_status", "confirmed"}},
         "prepayment_refunded",
         {{"amount", 3000}, {"serviceName", "Coupe"}}},
    };
    const PrepaymentActionsService deposits(pro.get());
    for (const Case &c : cases) {
        const QVariantMap appointment = appointmentWith(c.columns);
        await(c.decide(deposits, appointment));
        const QVariantMap row = rowOf(appointment);
        for (auto it = c.written.begin(); it != c.written.end(); ++it)
            EXPECT_EQ(row.value(it.key()).toString(), it.value().toString())
                << c.name << " " << it.key().toStdString();
        const QVariantList told = noticesAbout(appointment);
        ASSERT_EQ(told.size(), 1) << c.name;
        EXPECT_EQ(told.first().toMap().value("type").toString(), c.notice) << c.name;
        const QVariantMap data = told.first().toMap().value("data").toMap();
        for (auto it = c.told.begin(); it != c.told.end(); ++it)
            EXPECT_EQ(data.value(it.key()).toString(), it.value().toString())
                << c.name << " " << it.key().toStdString();
        EXPECT_EQ(QDateTime::fromString(data.value("date").toString(), Qt::ISODateWithMs),
                  QDateTime::fromString(appointment.value("date").toString(), Qt::ISODateWithMs))
            << c.name;

        // Deciding again: refused as already decided, the first decision stands, nobody told.
        const backend::Outcome<void> second = await(backend::outcomeOf(c.again(deposits, appointment)));
        EXPECT_TRUE(alreadySettled(second)) << c.name << ": " << second.errorText().toStdString();
        EXPECT_EQ(rowOf(appointment), row) << c.name;
        EXPECT_EQ(noticesAbout(appointment).size(), 1) << c.name;
    }
}

// Nothing to decide is not "already decided": a proof not sent yet, a refund nobody owes.
TEST_F(PrepaymentActionsTest, NothingToSettleChangesNothingAndSaysSo)
{
    const PrepaymentActionsService deposits(pro.get());
    const QVariantMap unpaid = appointmentWith({{"prepayment_status", QVariant()}});
    const QVariantMap kept = appointmentWith({{"prepayment_status", "confirmed"}});
    const std::pair<QVariantMap, Decision> attempts[] = {
        {unpaid, validating}, {unpaid, rejecting}, {kept, refunding}};
    for (const auto &[appointment, decide] : attempts) {
        const backend::Outcome<void> outcome =
            await(backend::outcomeOf(decide(deposits, appointment)));
        EXPECT_NE(outcome.errorAs<AppointmentNotChangedError>(), nullptr) << outcome.errorText().toStdString();
        EXPECT_TRUE(noticesAbout(appointment).isEmpty());
    }
    EXPECT_TRUE(rowOf(unpaid).value("prepayment_status").isNull());
    EXPECT_TRUE(rowOf(kept).value("refund_status").isNull());
}

// The owner and the staff member performing the appointment decide the same proof at the same
// moment, one validating and one refusing: exactly one wins, the row holds the winner's
// decision, the client hears only of it, and the other is told it was already decided.
TEST_F(PrepaymentActionsTest, TwoPeopleDecidingAtOnceOneWins)
{
    QString staffId;
    const auto staffClient = signedInStaff("employee", &staffId);
    const PrepaymentActionsService byOwner(pro.get());
    const PrepaymentActionsService byStaff(staffClient.get());
    for (int round = 0; round < 6; ++round) {
        const QVariantMap appointment =
            appointmentWith({{"prepayment_status", "submitted"}}, staffId);
        // Both writes are on their way before either answer is read.
        QCoro::Task<void> owners = byOwner.validate(appointment);
        QCoro::Task<void> staffs = byStaff.reject(appointment, QStringLiteral("Illisible"));
        const backend::Outcome<void> owner = await(backend::outcomeOf(std::move(owners)));
        const backend::Outcome<void> staff = await(backend::outcomeOf(std::move(staffs)));

        ASSERT_NE(owner.ok(), staff.ok()) << "round " << round << ": " << owner.errorText().toStdString()
                                          << " / " << staff.errorText().toStdString();
        EXPECT_TRUE(alreadySettled(owner.ok() ? staff : owner)) << round;
        const QString decided = rowOf(appointment).value("prepayment_status").toString();
        EXPECT_EQ(decided, owner.ok() ? "confirmed" : "rejected") << round;
        const QVariantList told = noticesAbout(appointment);
        ASSERT_EQ(told.size(), 1) << round;
        EXPECT_EQ(told.first().toMap().value("type").toString(),
                  owner.ok() ? "prepayment_validated" : "prepayment_rejected")
            << round;
    }
}
