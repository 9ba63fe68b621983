// The writes on existing appointments through the gateway: cancellation (alone, or many in
// chunks), manual discount, final price, the marks of a no-show, a refund and an invitation, the
// deposit decisions, the invitation notice that reports its own loss, and a write the backend
// applies to no row, which fails instead of passing for done.
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/PrepaymentActionsService.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QUuid>

#include <functional>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

// Fixture for writes on appointments: `booking` writes through the signed-in owner's client `pro`,
// `existing` seeds appointment rows straight into the backend, and the checks read those rows and
// the client's notifications back to see what each service call wrote.
class AppointmentUpdatesTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The service is built here, after the base SetUp has run, because the member initializer
        // below only gives it a null client.
        booking = BookingService(pro.get());
    }
    // An appointment of the owner's salon written by the backend; returns its id.
    QString existing(const QVariantMap &values = {})
    {
        // A fresh id per call, so every seeded row is distinct even within one test.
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
        // Caller values overwrite the defaults key by key: {{"price", 0}} replaces 5000, and a
        // null QVariant, as in {{"client_id", QVariant()}}, stores a null column.
        row.insert(values);
        insert("appointments", row);
        return id;
    }
    QVariantMap appointmentRow(const QString &id) { return onlyRow("appointments", "id", id); }
    // Reads every notification of this test's client and keeps those whose "type" matches; the
    // order is the one the backend returned.
    QVariantList noticesOf(const QString &type)
    {
        QVariantList out;
        for (const QVariant &n : rowsWhere("client_notifications", "client_id", clientId)) {
            if (n.toMap().value("type") == type)
                out.append(n);
        }
        return out;
    }

    // Awaits the task through outcomeOf, so a thrown error becomes an outcome instead of ending
    // the test; true only for AppointmentNotChangedError, while success or any other error gives
    // false.
    template <typename T> static bool failsUnchanged(QCoro::Task<T> task)
    {
        const backend::Outcome<T> outcome = await(backend::outcomeOf(std::move(task)));
        return outcome.template errorAs<AppointmentNotChangedError>() != nullptr;
    }
    static QDateTime hoursFromNow(int hours)
    {
        // The cast widens before the multiplication, so the seconds are counted in 64 bits;
        // negative hours give a time in the past.
        return QDateTime::currentDateTimeUtc().addSecs(3600 * qint64(hours));
    }

    BookingService booking{nullptr};
    // A new fixture is made for each test, so each test has its own client id, and noticesOf and
    // the notification counts see only that test's notices.
    const QString clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Bumped by each `existing` call to space the seeded dates: the first row is 30 days plus 1
    // hour ahead, the second 30 days plus 2 hours, and so on.
    int count = 0;
};

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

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
    // Going by the cases, a refund is owed only on a confirmed deposit, and then when the pro
    // cancels, or the client cancels with refundability true or unknown; a pending deposit, no
    // deposit, a non-refundable one cancelled by the client, or the not-submitted reason leave it
    // unset.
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
        // A null column and an empty string both read back as "", so the no-refund cases accept
        // either.
        EXPECT_EQ(row.value("refund_status").toString(), c.refund ? "pending" : "") << c.name;
    }
}

TEST_F(AppointmentUpdatesTest, CancellationNoteIsTrimmedAndBlankNotesAreLeftOut)
{
    const QString blank = existing({});
    // A note of only spaces is stored as null, not as an empty string.
    await(booking.cancelAppointment(blank, "pro", "   "));
    EXPECT_TRUE(appointmentRow(blank).value("cancellation_note").isNull());

    const QString noted = existing({});
    await(booking.cancelAppointment(noted, "pro", "  Salon fermé  "));
    EXPECT_EQ(appointmentRow(noted).value("cancellation_note").toString(), "Salon fermé");

    // Ordinary cancellations, noted or not, file no crash report.
    EXPECT_TRUE(crashes->reports.isEmpty());
}

// A cancellation that reached no row is not reported done, alone or in a run.
TEST_F(AppointmentUpdatesTest, CancellingAMissingAppointmentFails)
{
    // A random id that was never inserted, so the update reaches no row.
    const QString missing = QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_THROW(await(booking.cancelAppointment(missing, "pro")), AppointmentGoneError);
    ASSERT_EQ(crashes->reports.size(), 1);
    EXPECT_EQ(crashes->reports.first().reason, "BookingService.cancelAppointment");

    const QString present = existing({});
    // The present id is listed first: it is cancelled and named, the missing one sets the failure,
    // and the missing one is not listed among the cancelled.
    const CancellationRun run = await(booking.cancelAppointments({present, missing}, "pro"));
    EXPECT_EQ(run.cancelled, QStringList{present});
    EXPECT_TRUE(run.failure);
}

TEST_F(AppointmentUpdatesTest, CancellationFailureIsLoggedAndPassedOn)
{
    // The client is built with `false` and used as one without a session; the cancellation must
    // throw and also leave exactly one crash report under its reason, so the failure is both
    // reported and passed on.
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
    // 10 percent of 5000 gives 4500; the 20 percent call then gives 4000, taken from the original
    // 5000 and not from 4500, which would give 3600.
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(id, "percent", 10)), 4500);
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(id, "percent", 20)), 4000);
    QVariantMap row = appointmentRow(id);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 4000);
    EXPECT_DOUBLE_EQ(row.value("original_price").toDouble(), 5000);
    EXPECT_DOUBLE_EQ(row.value("discount_percent").toDouble(), 20);
    EXPECT_EQ(row.value("manual_discount_type").toString(), "percent");
    EXPECT_EQ(row.value("manual_discount_by").toString(), ownerId);
    EXPECT_FALSE(row.value("manual_discount_applied_at").isNull());

    // An amount of 8000 exceeds the 5000 original, so the price stops at 0 and the stored
    // percentage is 100.
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(id, "amount", 8000)), 0);
    EXPECT_DOUBLE_EQ(appointmentRow(id).value("discount_percent").toDouble(), 100);

    // Removal answers the original price and clears every discount column, checked one by one
    // below.
    EXPECT_DOUBLE_EQ(await(booking.removeDiscount(id)), 5000);
    row = appointmentRow(id);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 5000);
    for (const char *column :
         {"original_price", "discount_percent", "manual_discount_type", "manual_discount_value",
          "manual_discount_applied_at", "manual_discount_by"})
        EXPECT_TRUE(row.value(column).isNull()) << column;

    // Each applied discount of an upcoming appointment told the client.
    const QVariantList notices = noticesOf("discount_applied");
    // Three notices for the 10 percent, the 20 percent and the amount; the removal adds none.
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
    // Each refused case must throw a BookingStateError whose what() is the code; a call that
    // returns reaches ADD_FAILURE instead.
    for (const Case &c : {Case{unpriced, "price_not_set"},
                          Case{reward, "discount_not_allowed_on_loyalty_reward"}}) {
        try {
            await(booking.applyDiscount(c.id, "percent", 10));
            ADD_FAILURE() << c.code << ": no error";
        } catch (const BookingStateError &e) {
            EXPECT_STREQ(e.what(), c.code);
        }
        // A null applied-at column shows the refused call wrote no discount at all.
        EXPECT_TRUE(appointmentRow(c.id).value("manual_discount_applied_at").isNull()) << c.code;
    }
    // Removing a discount that was never applied answers the price and writes nothing.
    EXPECT_DOUBLE_EQ(await(booking.removeDiscount(past)), 5000);
    // A past appointment is discounted without telling the client.
    EXPECT_DOUBLE_EQ(await(booking.applyDiscount(past, "amount", 1000)), 4000);
    // None of the refused calls, the removal or the past appointment's discount produced a notice.
    EXPECT_TRUE(noticesOf("discount_applied").isEmpty());
}

// An appointment deleted while its card was open: a price or a discount on it is no change
// done, as cancelling it is not; each call fails as gone and tells the client nothing.
TEST_F(AppointmentUpdatesTest, APriceOrDiscountOnADeletedAppointmentFailsAsGone)
{
    struct Case {
        const char *name;
        QVariantMap values;
        // All three calls share one signature; the discount lambdas are coroutines that co_await
        // and drop the returned price, while updateAppointmentPrice already yields a Task<void>.
        std::function<QCoro::Task<void>(BookingService &, QString)> call;
    };
    const Case cases[] = {
        {"final price",
         {{"price", 0}, {"price_pending", true}},
         [](BookingService &b, QString id) { return b.updateAppointmentPrice(id, 7500); }},
        {"discount applied",
         {},
         [](BookingService &b, QString id) -> QCoro::Task<void> {
             co_await b.applyDiscount(id, QStringLiteral("percent"), 10);
         }},
        {"discount removed",
         {{"price", 4500},
          {"original_price", 5000},
          {"manual_discount_type", "percent"},
          {"manual_discount_value", 10},
          {"manual_discount_applied_at", QDateTime::currentDateTimeUtc()}},
         [](BookingService &b, QString id) -> QCoro::Task<void> { co_await b.removeDiscount(id); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = existing(c.values);
        // The row is deleted with the admin client before the call, as if removed while its card
        // was open.
        await(admin->from("appointments").remove().eq("id", id).execute());
        // outcomeOf turns the throw into a value, so the loop goes on to the next case whatever
        // the error is.
        const backend::Outcome<void> done = await(backend::outcomeOf(c.call(booking, id)));
        EXPECT_NE(done.errorAs<AppointmentGoneError>(), nullptr);
    }
    EXPECT_TRUE(noticesOf("price_set").isEmpty());
    EXPECT_TRUE(noticesOf("discount_applied").isEmpty());
}

TEST_F(AppointmentUpdatesTest, FinalPriceIsSetAndTheClientTold)
{
    // A past appointment with a pending price, the state in which a final price is set after the
    // visit.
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
    // Unlike a discount, a final price is told to the client even for a past appointment.
    ASSERT_EQ(notices.size(), 1) << "past appointments are told too";
    EXPECT_DOUBLE_EQ(notices.first().toMap().value("data").toMap().value("price").toDouble(), 7500);

    // Without a client, nobody to tell.
    const QString walkIn = existing({{"client_id", QVariant()}});
    await(booking.updateAppointmentPrice(walkIn, 3000));
    EXPECT_DOUBLE_EQ(appointmentRow(walkIn).value("price").toDouble(), 3000);
    // The walk-in's price is written, but the count stays at the one notice from before.
    EXPECT_EQ(noticesOf("price_set").size(), 1);
}

// A staff member may read a colleague's appointment but not change it: row security matches
// no row, and each write says so instead of passing for done.
TEST_F(AppointmentUpdatesTest, AWriteTheBackendRefusesFailsAndChangesNothing)
{
    QString staffId;
    const auto staffClient = signedInStaff("employee", &staffId);
    // The appointment is assigned to another staff member and carries a submitted deposit and a
    // pending refund, so the refund and the deposit decisions have something they could change.
    const QString colleagues = existing({{"employee_id", addStaff()},
                                         {"prepayment_status", "submitted"},
                                         {"refund_status", "pending"}});
    BookingService byStaff(staffClient.get());
    AppointmentService appointments(staffClient.get());
    PrepaymentActionsService deposits(staffClient.get());
    // The deposit services take the appointment as a map holding at least its id; the client id is
    // included as for a real decision.
    const QVariantMap map{{"id", colleagues}, {"client_id", clientId}};

    EXPECT_TRUE(failsUnchanged(byStaff.cancelAppointment(colleagues, "pro", "Imprévu")));
    ASSERT_FALSE(crashes->reports.isEmpty());
    // The refused cancellation also files a crash report under its own reason.
    EXPECT_EQ(crashes->reports.last().reason, "BookingService.cancelAppointment");
    EXPECT_TRUE(failsUnchanged(byStaff.applyDiscount(colleagues, "percent", 10)));
    EXPECT_TRUE(failsUnchanged(byStaff.updateAppointmentPrice(colleagues, 7000)));
    EXPECT_TRUE(failsUnchanged(appointments.markNoShow(colleagues)));
    EXPECT_TRUE(failsUnchanged(deposits.refund(map)));
    EXPECT_TRUE(failsUnchanged(appointments.markNextSessionInvited(colleagues, {})));
    EXPECT_TRUE(failsUnchanged(deposits.validate(map)));
    EXPECT_TRUE(failsUnchanged(deposits.reject(map, "Flou")));
    AppointmentEdit edit;
    edit.clientName = QStringLiteral("Autre");
    EXPECT_TRUE(failsUnchanged(byStaff.editAppointment(colleagues, edit)));
    ChangeRequestDraft change;
    change.appointmentId = colleagues;
    change.clientId = clientId;
    change.originalDate = hoursFromNow(24);
    change.proposedDate = hoursFromNow(48);
    change.proposedDuration = 30;
    // Only the failure of the change request is checked, not its error type.
    EXPECT_FALSE(await(backend::outcomeOf(byStaff.requestChange(change))).ok());

    // Each column one of the writes above would touch still holds its seeded value.
    const QVariantMap after = appointmentRow(colleagues);
    EXPECT_NE(after.value("client_name").toString(), "Autre");
    EXPECT_TRUE(after.value("pending_change_request_id").isNull());
    EXPECT_EQ(after.value("status").toString(), "confirmed");
    EXPECT_EQ(after.value("prepayment_status").toString(), "submitted");
    EXPECT_EQ(after.value("refund_status").toString(), "pending");
    EXPECT_DOUBLE_EQ(after.value("price").toDouble(), 5000);
    EXPECT_TRUE(after.value("next_session_invite_sent").isNull());
    // Nothing happened, so nobody was told.
    EXPECT_TRUE(rowsWhere("client_notifications", "client_id", clientId).isEmpty());

    // Their own appointment they may change.
    const QString own = existing({{"employee_id", staffId}});
    await(byStaff.cancelAppointment(own, "pro"));
    EXPECT_EQ(appointmentRow(own).value("status").toString(), "cancelled");
}

// 23 appointments from here, one of which (the 12th) the user may not change: the first
// chunk of 10 is cancelled, the second runs to its end (9 cancelled, 1 refused), the third is
// never tried; the result names what was cancelled and why it stopped.
TEST_F(AppointmentUpdatesTest, CancellationsRunInChunksAndStopAfterAFailingChunk)
{
    QString staffId;
    const auto transport = std::make_shared<test::RecordingTransport>();
    const auto staffClient = signedInStaff("employee", &staffId, transport);
    const QString colleague = addStaff();
    QStringList ids;
    // Index 11 is the colleague's appointment: with chunks of 10 it falls in the second chunk,
    // which holds indices 10 to 19.
    for (int i = 0; i < 23; ++i)
        ids.append(existing({{"employee_id", i == 11 ? colleague : staffId}}));
    BookingService byStaff(staffClient.get());

    const CancellationRun run = await(byStaff.cancelAppointments(ids, "pro", "Fermeture"));
    ASSERT_TRUE(run.failure);
    // 19 cancelled: the ten of the first chunk and the nine others of the second.
    EXPECT_EQ(run.cancelled.size(), 19);
    EXPECT_FALSE(run.cancelled.contains(ids.at(11)));
    // Twenty PATCH requests, one per appointment of the first two chunks, and none for indices 20
    // to 22.
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/appointments"), 20);
    for (int i = 0; i < 23; ++i) {
        // Cancelled exactly when the index is below 20 and is not 11; every other row must still
        // be confirmed.
        const bool cancelled = i < 20 && i != 11;
        EXPECT_EQ(appointmentRow(ids.at(i)).value("status").toString(),
                  cancelled ? "cancelled" : "confirmed")
            << i;
    }

    // Every one cancelled: no failure, all named, in order.
    const QStringList mine{existing(), existing(), existing()};
    const CancellationRun whole = await(booking.cancelAppointments(mine, "pro"));
    // The failure's text is printed only if this expectation breaks.
    EXPECT_FALSE(whole.failure) << backend::errorText(whole.failure).toStdString();
    EXPECT_EQ(whole.cancelled, mine);
}

TEST_F(AppointmentUpdatesTest, MarksOfANoShowARefundAndAnInvitation)
{
    AppointmentService appointments(pro.get());
    // Taken 5 s early, and the upper bound below is 5 s late, so a small gap between the test's
    // clock and the stored time still passes.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);
    const QString missed = existing({{"appointment_date", hoursFromNow(-3)}});
    await(appointments.markNoShow(missed));
    const QVariantMap noShow = appointmentRow(missed);
    EXPECT_EQ(noShow.value("status").toString(), "no_show");
    const QDateTime marked =
        QDateTime::fromString(noShow.value("no_show_marked_at").toString(), Qt::ISODateWithMs);
    EXPECT_GE(marked, before);
    EXPECT_LE(marked, QDateTime::currentDateTimeUtc().addSecs(5));
    // Marking a no-show tells the client nothing.
    EXPECT_TRUE(rowsWhere("client_notifications", "client_id", clientId).isEmpty());

    const QString refunded = existing({{"status", "cancelled"}, {"refund_status", "pending"}});
    // A map with only the id is enough for the refund, which moves the pending status to done.
    await(PrepaymentActionsService(pro.get()).refund({{"id", refunded}}));
    EXPECT_EQ(appointmentRow(refunded).value("refund_status").toString(), "done");

    const QString course = existing({{"appointment_date", hoursFromNow(-2)}});
    // A first mark without note or date leaves those columns null; the second call sets both.
    NextSessionMark mark;
    mark.price = 25.5;
    mark.durationMinutes = 50;
    await(appointments.markNextSessionInvited(course, mark));
    QVariantMap invited = appointmentRow(course);
    EXPECT_TRUE(invited.value("next_session_invite_sent").toBool());
    EXPECT_FALSE(invited.value("next_session_invite_sent_at").isNull());
    EXPECT_DOUBLE_EQ(invited.value("next_session_price").toDouble(), 25.5);
    EXPECT_EQ(invited.value("next_session_duration").toInt(), 50);
    EXPECT_TRUE(invited.value("next_session_note").isNull()); // only when given
    EXPECT_TRUE(invited.value("not_bookable_before").isNull());
    mark.note = QStringLiteral("Venez à jeun");
    mark.notBookableBefore = QDateTime(QDate(2031, 3, 4), QTime(0, 0), Qt::UTC);
    await(appointments.markNextSessionInvited(course, mark));
    invited = appointmentRow(course);
    EXPECT_EQ(invited.value("next_session_note").toString(), "Venez à jeun");
    // The stored date is parsed back and compared with the value held in the optional.
    EXPECT_EQ(QDateTime::fromString(invited.value("not_bookable_before").toString(), Qt::ISODate),
              *mark.notBookableBefore);
}

TEST_F(AppointmentUpdatesTest, TheConfirmedAppointmentsOfASeriesFromAStartOn)
{
    const QString group = newId();
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(10);
    QStringList ids;
    // Five weekly appointments of one series, the fourth (week 3) cancelled.
    for (int week = 0; week < 5; ++week)
        ids.append(existing({{"recurring_group_id", group},
                             {"recurring_index", week},
                             {"appointment_date", first.addDays(7 * week)},
                             {"status", week == 3 ? "cancelled" : "confirmed"}}));
    // An appointment of another series, which must not appear in the result.
    existing({{"recurring_group_id", newId()}}); // another series

    const QVariantList rows =
        await(AppointmentService(pro.get()).confirmedOfRecurringGroup(group, first.addDays(14)));
    QStringList found;
    for (const QVariant &r : rows)
        found.append(r.toMap().value("id").toString());
    EXPECT_EQ(found, (QStringList{ids.at(2), ids.at(4)})); // from the third on, earliest first
    ASSERT_FALSE(rows.isEmpty());
    // The rows carry a "date" key as well as the stored columns.
    EXPECT_TRUE(rows.first().toMap().contains("date")); // legacy maps
}

TEST_F(AppointmentUpdatesTest, DepositDecisionsAreWrittenThenTold)
{
    PrepaymentActionsService deposits(pro.get());
    const QString proof = existing({{"prepayment_required", true},
                                    {"prepayment_status", "submitted"},
                                    {"prepayment_amount", 3000}});
    // "not a date" is an unparsable start, used to check how the notice's date falls back.
    const QVariantMap map{
        {"id", proof},        {"client_id", clientId},    {"date", "not a date"},
        {"service", "Coupe"}, {"salonName", "Salon Ana"}, {"prepaymentAmount", 3000}};
    await(deposits.validate(map));
    EXPECT_EQ(appointmentRow(proof).value("prepayment_status").toString(), "confirmed");
    const QVariantList validated = noticesOf("prepayment_validated");
    ASSERT_EQ(validated.size(), 1);
    const QVariantMap data = validated.first().toMap().value("data").toMap();
    EXPECT_DOUBLE_EQ(data.value("amount").toDouble(), 3000);
    EXPECT_EQ(data.value("serviceName").toString(), "Coupe");
    // An unreadable start is told as now.
    EXPECT_LE(qAbs(QDateTime::fromString(data.value("date").toString(), Qt::ISODateWithMs)
                       .secsTo(QDateTime::currentDateTimeUtc())),
              60);

    // A second proof, refused with an empty reason.
    const QString refused = existing({{"prepayment_required", true},
                                      {"prepayment_status", "submitted"},
                                      {"prepayment_amount", 3000}});
    // A copy of the first map with only the id changed, so the notice gets the same service and
    // salon.
    QVariantMap refusedMap = map;
    refusedMap.insert("id", refused);
    await(deposits.reject(refusedMap, QString()));
    const QVariantMap rejected = appointmentRow(refused);
    EXPECT_EQ(rejected.value("prepayment_status").toString(), "rejected");
    // An empty reason is stored as an empty string, not left null.
    EXPECT_EQ(rejected.value("prepayment_rejection_note").toString(), "");
    EXPECT_FALSE(rejected.value("prepayment_rejection_at").isNull());
    EXPECT_EQ(noticesOf("prepayment_rejected").size(), 1);

    // Without a client account: decided, nobody told.
    const QString walkIn = existing({{"client_id", ""}, {"prepayment_status", "submitted"}});
    await(deposits.validate({{"id", walkIn}}));
    EXPECT_EQ(appointmentRow(walkIn).value("prepayment_status").toString(), "confirmed");
    EXPECT_EQ(noticesOf("prepayment_validated").size(), 1);
}

// The decision's reply is lost: the retry finishes the same decision, and the client is told
// once, instead of the retry meeting it as "already decided" and nobody telling the client.
TEST_F(AppointmentUpdatesTest, ADepositDecisionWhoseReplyWasLostIsFinishedByItsRetry)
{
    PrepaymentActionsService deposits(pro.get());
    const QString proof = existing({{"prepayment_required", true},
                                    {"prepayment_status", "submitted"},
                                    {"prepayment_amount", 3000}});
    int lost = 0;
    // Only settle_deposit requests increment the counter, and only the first has its reply
    // dropped, so `lost` counts how many times the decision was sent.
    transport->loseReply = [&lost](const backend::HttpRequest &request) {
        return request.url.path().endsWith("/rpc/settle_deposit") && lost++ == 0;
    };
    await(deposits.validate({{"id", proof}, {"client_id", clientId}, {"prepaymentAmount", 3000}}));
    // Cleared so the later reject reaches the backend normally.
    transport->loseReply = {};
    EXPECT_EQ(lost, 2) << "the first reply was lost and the call tried again";
    const QVariantMap row = appointmentRow(proof);
    EXPECT_EQ(row.value("prepayment_status").toString(), "confirmed");
    // The row records that its notice went out, alongside the single notice below.
    EXPECT_EQ(row.value("deposit_notice_sent").toBool(), true);
    EXPECT_EQ(noticesOf("prepayment_validated").size(), 1);

    // Someone else's decision is still refused, and tells nobody again.
    EXPECT_THROW(await(deposits.reject({{"id", proof}, {"client_id", clientId}}, "Flou")),
                 DepositAlreadySettledError);
    EXPECT_EQ(noticesOf("prepayment_rejected").size(), 0);
}

// The invitation to the next session is the notice itself: a lost notice is a failure.
TEST_F(AppointmentUpdatesTest, ALostInvitationFailsInsteadOfPassingForSent)
{
    // The seeded appointment links this client to the owner's salon, which the backend requires
    // before it accepts the notice.
    existing(); // the salon knows the client from then on
    NextSessionInvite invite;
    invite.clientId = clientId;
    invite.proId = ownerId;
    invite.nextSessionNumber = 3;
    invite.totalSessions = 5;
    await(ClientNotificationService(pro.get()).sendNextSessionInvite(invite));
    EXPECT_EQ(noticesOf("next_session_invite").size(), 1);

    // A client the salon does not know: the backend refuses the notice.
    invite.clientId = newId();
    const backend::Outcome<void> refused = await(
        backend::outcomeOf(ClientNotificationService(pro.get()).sendNextSessionInvite(invite)));
    EXPECT_FALSE(refused.ok());
    // The refused notice is reported once under the notice's own reason before the failure reaches
    // the caller.
    ASSERT_EQ(crashes->reports.size(), 1);
    EXPECT_EQ(crashes->reports.first().reason,
              "ClientNotificationService.create(next_session_invite)");
    // Nobody to invite is no invitation either.
    invite.clientId.clear();
    // Only the throw is checked here, not a crash report.
    EXPECT_ANY_THROW(await(ClientNotificationService(pro.get()).sendNextSessionInvite(invite)));
}
