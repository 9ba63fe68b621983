// Cancellation, manual discount and final price of existing appointments, through the gateway.
#include "shared_lib/services/BookingService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QUuid>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

class AppointmentUpdatesTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        booking = BookingService(pro.get());
    }
    // An appointment of the owner's salon written by the backend; returns its id.
    QString existing(const QVariantMap &values)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVariantMap row{{"id", id},
                        {"pro_id", ownerId},
                        {"employee_id", ownerId},
                        {"client_id", clientId},
                        {"salon_name", "Salon Ana"},
                        {"service_name", "Coupe"},
                        // one hour apart: the backend refuses overlapping bookings
                        {"appointment_date",
                         QDateTime::currentDateTimeUtc().addDays(30).addSecs(3600 * ++count)},
                        {"duration", 30},
                        {"status", "confirmed"},
                        {"price", 5000}};
        row.insert(values);
        insert("appointments", row);
        return id;
    }
    QVariantMap appointmentRow(const QString &id) { return onlyRow("appointments", "id", id); }
    QVariantList noticesOf(const QString &type)
    {
        QVariantList out;
        for (const QVariant &n : rowsWhere("client_notifications", "client_id", clientId)) {
            if (n.toMap().value("type") == type)
                out.append(n);
        }
        return out;
    }

    BookingService booking{nullptr};
    const QString clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    int count = 0;
};

} // namespace

TEST_F(AppointmentUpdatesTest, CancellationMarksARefundOnlyWhenOwed)
{
    struct Case {
        const char *name;
        QVariant prepaymentStatus;
        QVariant refundable;
        QString reason;
        bool refund;
    };
    const Case cases[] = {
        {"pro cancels a confirmed deposit, even non-refundable", "confirmed", false, "pro", true},
        {"client cancels a refundable deposit", "confirmed", true, "client", true},
        {"client cancels, refundability unknown", "confirmed", QVariant(), "client", true},
        {"client cancels a non-refundable deposit", "confirmed", false, "client", false},
        {"deposit not submitted in time", "confirmed", true, "prepayment_not_submitted", false},
        {"deposit still pending", "pending", true, "pro", false},
        {"no deposit at all", QVariant(), QVariant(), "pro", false},
    };
    for (const Case &c : cases) {
        const QString id = existing(
            {{"prepayment_status", c.prepaymentStatus}, {"prepayment_refundable", c.refundable}});
        await(booking.cancelAppointment(id, c.reason));
        const QVariantMap row = appointmentRow(id);
        EXPECT_EQ(row.value("status").toString(), "cancelled") << c.name;
        EXPECT_EQ(row.value("cancel_reason").toString(), c.reason) << c.name;
        EXPECT_FALSE(row.value("cancelled_at").isNull()) << c.name;
        EXPECT_EQ(row.value("refund_status").toString(), c.refund ? "pending" : "") << c.name;
    }
}

TEST_F(AppointmentUpdatesTest, CancellationNoteIsTrimmedAndBlankNotesAreLeftOut)
{
    const QString blank = existing({});
    await(booking.cancelAppointment(blank, "pro", "   "));
    EXPECT_TRUE(appointmentRow(blank).value("cancellation_note").isNull());

    const QString noted = existing({});
    await(booking.cancelAppointment(noted, "pro", "  Salon fermé  "));
    EXPECT_EQ(appointmentRow(noted).value("cancellation_note").toString(), "Salon fermé");

    // A missing appointment: nothing to write, no failure.
    await(booking.cancelAppointment(QUuid::createUuid().toString(QUuid::WithoutBraces), "pro"));
    EXPECT_TRUE(crashes->reports.isEmpty());
}

TEST_F(AppointmentUpdatesTest, CancellationFailureIsLoggedAndPassedOn)
{
    const auto anonymous = test::makeGatewayClient(false);
    BookingService withoutSession(anonymous.get());
    const QString id = existing({});
    EXPECT_ANY_THROW(await(withoutSession.cancelAppointment(id, "pro")));
    ASSERT_EQ(crashes->reports.size(), 1);
    EXPECT_EQ(crashes->reports.first().reason, "BookingService.cancelAppointment");
}

TEST_F(AppointmentUpdatesTest, DiscountsAreComputedOnTheUndiscountedPrice)
{
    const QString id = existing({});
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(id, "percent", 10)), 4500);
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(id, "percent", 20)), 4000);
    QVariantMap row = appointmentRow(id);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 4000);
    EXPECT_DOUBLE_EQ(row.value("original_price").toDouble(), 5000);
    EXPECT_DOUBLE_EQ(row.value("discount_percent").toDouble(), 20);
    EXPECT_EQ(row.value("manual_discount_type").toString(), "percent");
    EXPECT_EQ(row.value("manual_discount_by").toString(), ownerId);
    EXPECT_FALSE(row.value("manual_discount_applied_at").isNull());

    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(id, "amount", 8000)), 0);
    EXPECT_DOUBLE_EQ(appointmentRow(id).value("discount_percent").toDouble(), 100);

    EXPECT_DOUBLE_EQ(await(booking.removeDiscount(id)), 5000);
    row = appointmentRow(id);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 5000);
    for (const char *column :
         {"original_price", "discount_percent", "manual_discount_type", "manual_discount_value",
          "manual_discount_applied_at", "manual_discount_by"})
        EXPECT_TRUE(row.value(column).isNull()) << column;

    // Each applied discount of an upcoming appointment told the client.
    const QVariantList notices = noticesOf("discount_applied");
    ASSERT_EQ(notices.size(), 3);
    const QVariantMap data = notices.first().toMap().value("data").toMap();
    EXPECT_EQ(notices.first().toMap().value("appointment_id").toString(), id);
    EXPECT_DOUBLE_EQ(data.value("originalPrice").toDouble(), 5000);
    EXPECT_EQ(data.value("serviceName").toString(), "Coupe");
}

TEST_F(AppointmentUpdatesTest, DiscountRefusalsWriteNothing)
{
    const QString unpriced = existing({{"price", 0}});
    const QString reward = existing({{"is_loyalty_reward", true}});
    const QString past =
        existing({{"appointment_date", QDateTime::currentDateTimeUtc().addDays(-3)}});
    struct Case {
        QString id;
        const char *code;
    };
    for (const Case &c : {Case{unpriced, "price_not_set"},
                          Case{reward, "discount_not_allowed_on_loyalty_reward"}}) {
        try {
            await(booking.applyDiscount(c.id, "percent", 10));
            ADD_FAILURE() << c.code << ": no error";
        } catch (const BookingStateError &e) {
            EXPECT_STREQ(e.what(), c.code);
        }
        EXPECT_TRUE(appointmentRow(c.id).value("manual_discount_applied_at").isNull()) << c.code;
    }
    // Removing a discount that was never applied answers the price and writes nothing.
    EXPECT_DOUBLE_EQ(await(booking.removeDiscount(past)), 5000);
    // A past appointment is discounted without telling the client.
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(past, "amount", 1000)), 4000);
    EXPECT_TRUE(noticesOf("discount_applied").isEmpty());
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(QStringLiteral("missing"), "amount", 1)), 0);
}

TEST_F(AppointmentUpdatesTest, FinalPriceIsSetAndTheClientTold)
{
    const QString id =
        existing({{"price", 0},
                  {"price_pending", true},
                  {"appointment_date", QDateTime::currentDateTimeUtc().addDays(-1)}});
    await(booking.updateAppointmentPrice(id, 7500));
    const QVariantMap row = appointmentRow(id);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 7500);
    EXPECT_FALSE(row.value("price_pending").toBool());
    EXPECT_FALSE(row.value("price_set_at").isNull());

    const QVariantList notices = noticesOf("price_set");
    ASSERT_EQ(notices.size(), 1) << "past appointments are told too";
    EXPECT_DOUBLE_EQ(notices.first().toMap().value("data").toMap().value("price").toDouble(), 7500);

    // Without a client, nobody to tell.
    const QString walkIn = existing({{"client_id", QVariant()}});
    await(booking.updateAppointmentPrice(walkIn, 3000));
    EXPECT_DOUBLE_EQ(appointmentRow(walkIn).value("price").toDouble(), 3000);
    EXPECT_EQ(noticesOf("price_set").size(), 1);
}
