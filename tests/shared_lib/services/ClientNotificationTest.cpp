// The rows the ten senders write to `client_notifications`, through the gateway.
#include "shared_lib/services/ClientNotificationService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QUuid>

#include <functional>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

class ClientNotificationTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        notices = ClientNotificationService(pro.get());
    }
    QVariantList rowsOf(const QString &client)
    {
        return rowsWhere("client_notifications", "client_id", client);
    }

    ClientNotificationService notices{nullptr};
    const QDateTime date = QDateTime(QDate(2030, 1, 7), QTime(15, 0), Qt::UTC);
};

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

TEST_F(ClientNotificationTest, EachSenderWritesItsRow)
{
    using Send = std::function<QCoro::Task<void>(ClientNotificationService &, const QString &)>;
    struct Case {
        Case(const char *type, Send send, QVariantMap data, QStringList absent = {},
             bool hasAppointment = true, QVariant resolved = {})
            : type(type)
            , send(std::move(send))
            , data(std::move(data))
            , absent(std::move(absent))
            , hasAppointment(hasAppointment)
            , resolved(std::move(resolved))
        {
        }
        const char *type;
        Send send;
        QVariantMap data;   // payload entries checked (the type and keys common to all aside)
        QStringList absent; // payload keys that must not be there
        bool hasAppointment;
        QVariant resolved;
    };
    const QDateTime date = this->date;
    // An appointment of the salon (notices name only the salon's own appointments).
    const QString a = newId();
    insert("appointments", QVariantMap{{"id", a}, {"pro_id", ownerId}, {"status", "cancelled"}});
    const QString d = QStringLiteral("2030-01-07T15:00:00.000Z");
    // What the invite and reschedule cases vary is set on top of these.
    const auto invite = [this](const QString &client) {
        NextSessionInvite i;
        i.clientId = client;
        i.proId = ownerId;
        return i;
    };
    // A request on `a` that also carries a 4000-6000 range, kept only while the price is pending.
    const auto reschedule = [this, a](const QString &client) {
        RescheduleRequest r;
        r.clientId = client;
        r.appointmentId = a;
        r.proId = ownerId;
        r.proposedPriceMin = 4000;
        r.proposedPriceMax = 6000;
        return r;
    };
    const Case cases[] = {
        {"prepayment_validated",
         [=](auto &s, auto c) { return s.prepaymentValidated(c, a, "S", "Coupe", date, 2500); },
         // the salon's name comes from its own row, whatever the sender wrote
         {{"amount", 2500}, {"date", d}, {"salonName", "Salon Ana"}}},
        {"prepayment_rejected",
         [=](auto &s, auto c) { return s.prepaymentRejected(c, a, "S", "Coupe", date, {}); },
         {{"rejectionNote", QVariant()}}},
        {"prepayment_refunded",
         [=](auto &s, auto c) { return s.prepaymentRefunded(c, a, "S", "Coupe", date, 2500); },
         {{"amount", 2500}}},
        {"prepayment_refund_due",
         [=](auto &s, auto c) {
             return s.prepaymentRefundDue(c, a, "S", "Coupe", date, 2500, "+506 8888 0000");
         },
         {{"amount", 2500}, {"sinpePhone", "+506 8888 0000"}}},
        {"discount_applied",
         [=](auto &s, auto c) {
             return s.discountApplied(c, a, "S", "Coupe", date, "percent", 10, 5000, 4500);
         },
         {{"discountType", "percent"},
          {"discountValue", 10},
          {"originalPrice", 5000},
          {"newPrice", 4500}}},
        {"price_set",
         [=](auto &s, auto c) { return s.priceSet(c, a, "S", "Coupe", date, 7000); },
         {{"price", 7000}}},
        {"appointment_cancelled_by_pro",
         [=](auto &s, auto c) {
             return s.appointmentCancelledByPro(c, a, "S", "Coupe", date, "  Fermé  ");
         },
         {{"cancellationNote", "Fermé"}}},
        {"appointment_cancelled_by_pro",
         [=](auto &s, auto c) {
             return s.appointmentCancelledByPro(c, a, "S", "Coupe", date, " \t ");
         },
         {},
         {"cancellationNote"}},
        {"next_session_invite",
         [=](auto &s, auto c) {
             NextSessionInvite i = invite(c);
             i.serviceId = "svc";
             i.nextSessionNumber = 2;
             i.totalSessions = 4;
             i.nextSessionPrice = 9000;
             i.nextSessionDuration = 60;
             return s.nextSessionInvite(i);
         },
         {{"proId", ownerId}, {"nextSessionNumber", 2}, {"employeeId", QVariant()}},
         {"note", "notBookableBefore", "appointmentId"},
         false},
        {"next_session_invite",
         [=](auto &s, auto c) {
             NextSessionInvite i = invite(c);
             i.note = " à bientôt ";
             i.notBookableBefore = date;
             return s.nextSessionInvite(i);
         },
         {{"note", " à bientôt "}, {"notBookableBefore", d}},
         {},
         false},
        {"reschedule_request",
         [=](auto &s, auto c) {
             RescheduleRequest r = reschedule(c);
             r.date = date;
             r.proposedDate = date.addDays(1);
             r.proposedPricePending = true;
             return s.rescheduleRequested(r);
         },
         {{"proposedPriceMin", 4000},
          {"proposedPriceMax", 6000},
          {"proposedPricePending", true},
          {"proposedDate", "2030-01-08T15:00:00.000Z"}},
         {"proposedPrice"},
         true,
         false},
        {"reschedule_request",
         [=](auto &s, auto c) {
             RescheduleRequest r = reschedule(c);
             r.proposedPrice = 5000;
             return s.rescheduleRequested(r);
         },
         {{"proposedPrice", 5000}},
         {"proposedPriceMin", "proposedPriceMax"},
         true,
         false},
        {"appointment_reassigned",
         [=, this](auto &s, auto c) {
             return s.appointmentReassigned(c, a, "S", "Coupe", date, "Lu", "staff-1", ownerId);
         },
         {{"newEmployeeName", "Lu"}, {"newEmployeeId", "staff-1"}, {"resolved", false}},
         {},
         true,
         false},
    };
    for (const Case &c : cases) {
        const QString client = knownClient();
        await(c.send(notices, client));
        const QVariantList rows = rowsOf(client);
        ASSERT_EQ(rows.size(), 1) << c.type;
        const QVariantMap row = rows.first().toMap();
        const QVariantMap data = row.value("data").toMap();
        EXPECT_EQ(row.value("type").toString(), c.type);
        EXPECT_EQ(data.value("type").toString(), c.type);
        EXPECT_EQ(row.value("pro_id").toString(), ownerId) << c.type;
        EXPECT_EQ(row.value("read"), QVariant(false)) << c.type;
        EXPECT_EQ(row.value("appointment_id").toString(), c.hasAppointment ? a : QString())
            << c.type;
        if (c.resolved.isValid())
            EXPECT_EQ(row.value("resolved"), c.resolved) << c.type;
        else
            EXPECT_TRUE(row.value("resolved").isNull()) << c.type;
        for (auto it = c.data.begin(); it != c.data.end(); ++it) {
            EXPECT_TRUE(data.contains(it.key())) << c.type << ": " << it.key().toStdString();
            EXPECT_EQ(data.value(it.key()).toString(), it.value().toString())
                << c.type << ": " << it.key().toStdString();
        }
        for (const QString &key : c.absent)
            EXPECT_FALSE(data.contains(key)) << c.type << ": " << key.toStdString();
    }
    EXPECT_TRUE(crashes->reports.isEmpty());
}

TEST_F(ClientNotificationTest, EmptyClientWritesNothingAndLogsNothing)
{
    await(notices.priceSet(QString(), "appt", "S", "Coupe", date, 1000));
    EXPECT_TRUE(rowsWhere("client_notifications", "pro_id", ownerId).isEmpty());
    EXPECT_TRUE(crashes->reports.isEmpty());
}

// A refused insert is logged once under the sender's type and goes no further.
TEST_F(ClientNotificationTest, RefusedInsertIsLoggedAndSwallowed)
{
    const auto anonymous = test::makeGatewayClient(false);
    ClientNotificationService withoutSession(anonymous.get());
    const QString client = newId();
    await(withoutSession.priceSet(client, "appt", "S", "Coupe", date, 1000));
    EXPECT_TRUE(rowsOf(client).isEmpty());
    ASSERT_EQ(crashes->reports.size(), 1);
    EXPECT_EQ(crashes->reports.first().reason, "ClientNotificationService.create(price_set)");
    EXPECT_FALSE(crashes->reports.first().fatal);
}
