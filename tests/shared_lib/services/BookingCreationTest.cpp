// Creation of one appointment through the gateway: the claim, the re-check, the rows written,
// repeated inserts, the refusals and concurrent attempts.
#include "shared_lib/services/BookingService.h"

#include "platform/backend_client/common/BackendError.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QCoreApplication>
#include <QUuid>

#include <functional>
#include <numeric>
#include <vector>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::salonTime;

namespace {

class BookingCreationTest : public test::ServiceTest {
protected:
    NewAppointment appointment(const QString &localStart)
    {
        NewAppointment a;
        a.proId = ownerId;
        a.employeeId = ownerId;
        a.clientId = knownClient();
        a.clientName = QStringLiteral("Marta");
        a.serviceName = QStringLiteral("Coupe");
        a.date = salonTime(localStart);
        a.duration = 45;
        a.bufferTime = 15;
        a.price = 12000;
        return a;
    }
    QVariantMap appointmentAt(const QDateTime &start)
    {
        const QVariantList rows = await(admin->from("appointments")
                                            .select()
                                            .eq("pro_id", ownerId)
                                            .eq("appointment_date", start)
                                            .execute());
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0).toMap();
    }
    QVariantList locksAt(const QDateTime &start)
    {
        return await(admin->from("slot_locks")
                         .select()
                         .eq("pro_id", ownerId)
                         .eq("slot_start", start)
                         .execute());
    }
    // What the salon's clients book through the backend: no claim, the slot written by the
    // backend itself.
    void clientBooking(const QDateTime &start, int minutes, const QVariantMap &extra = {})
    {
        QVariantMap row{{"pro_id", ownerId},         {"employee_id", ownerId},
                        {"appointment_date", start}, {"duration", minutes},
                        {"total_duration", minutes}, {"status", "confirmed"}};
        row.insert(extra);
        insert("appointments", row);
    }

    BookingService booking{nullptr};
    void SetUp() override
    {
        ServiceTest::SetUp();
        booking = BookingService(pro.get());
    }
};

} // namespace

TEST_F(BookingCreationTest, WritesTheAppointmentItsSlotAndTheClaim)
{
    update("professionals", ownerId,
           {{"instagram", "@ana"}, {"photo_url", "https://img.test/a.jpg"}});
    NewAppointment a = appointment("2030-01-07T09:00");
    a.notes = QStringLiteral("Frange");
    const QDateTime before = QDateTime::currentDateTimeUtc();
    await(booking.createAppointment(a));

    const QVariantMap row = appointmentAt(a.date);
    const QVariantMap expected{{"employee_id", ownerId},
                               {"client_id", a.clientId},
                               {"client_name", "Marta"},
                               {"service_name", "Coupe"},
                               {"duration", 45},
                               {"buffer_time", 15},
                               {"total_duration", 60},
                               {"price", 12000},
                               {"price_pending", false},
                               {"status", "confirmed"},
                               {"market", "cr"},
                               {"salon_name", "Salon Ana"},
                               {"professional_name", "Ana Mora"},
                               {"instagram", "@ana"},
                               {"facebook", ""},
                               {"salon_photo_url", "https://img.test/a.jpg"},
                               {"notes", "Frange"},
                               {"is_multi_session", false},
                               {"is_loyalty_reward", false},
                               {"service_has_quantity_limit", false}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_TRUE(row.value("series_id").isNull());
    EXPECT_TRUE(row.value("service_price_min").isNull());

    const QVariantMap slot = onlyRow("booked_slots", "id", row.value("id"));
    EXPECT_EQ(slot.value("status").toString(), "confirmed");
    EXPECT_EQ(slot.value("total_duration").toInt(), 60);

    const QVariantList locks = locksAt(a.date);
    ASSERT_EQ(locks.size(), 1) << "the claim stays after success";
    const QDateTime expires = QDateTime::fromString(
        locks.first().toMap().value("expires_at").toString(), Qt::ISODateWithMs);
    EXPECT_GE(expires, before.addSecs(179));
    EXPECT_LE(expires, QDateTime::currentDateTimeUtc().addSecs(181));

    QCoreApplication::processEvents();
    ASSERT_EQ(analytics->events.size(), 1);
    EXPECT_EQ(analytics->events.first().name, "appointment_created");
    EXPECT_EQ(analytics->events.first().parameters, (QVariantMap{{"pro_id", ownerId},
                                                                 {"client_id", a.clientId},
                                                                 {"service", "Coupe"},
                                                                 {"price", 12000.0}}));
}

// The columns that depend on the inputs: invitation, pending price, sessions of a course.
TEST_F(BookingCreationTest, RowColumnsFollowTheInputs)
{
    struct Case {
        const char *name;
        std::function<void(NewAppointment &)> set;
        QVariantMap expected; // "<new id>" stands for the appointment's own id
    };
    const QString series = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Case cases[] = {
        {"invitation: pending appointment",
         [](NewAppointment &a) { a.responseDeadline = a.date.addDays(-1); },
         {{"status", "pending"}}},
        {"pending price keeps its bounds and writes 0",
         [](NewAppointment &a) {
             a.pricePending = true;
             a.servicePriceMin = 8000;
             a.servicePriceMax = 15000;
         },
         {{"price", 0},
          {"price_pending", true},
          {"service_price_min", 8000},
          {"service_price_max", 15000}}},
        {"fixed price leaves the bounds out",
         [](NewAppointment &a) { a.servicePriceMin = 8000; },
         {{"price", 12000}, {"service_price_min", QVariant()}}},
        {"first session opens a series",
         [series](NewAppointment &a) {
             a.sessionNumber = 1;
             a.totalSessions = 3;
             a.seriesId = series;
         },
         {{"is_multi_session", true},
          {"session_number", 1},
          {"total_sessions", 3},
          {"series_id", "<new id>"}}},
        {"later session joins the given series",
         [series](NewAppointment &a) {
             a.sessionNumber = 2;
             a.seriesId = series;
         },
         {{"is_multi_session", true}, {"series_id", series}}},
        {"multi-session flag alone opens a series",
         [](NewAppointment &a) { a.isMultiSession = true; },
         {{"is_multi_session", true}, {"series_id", "<new id>"}}},
    };
    int hour = 9;
    for (const Case &c : cases) {
        NewAppointment a =
            appointment(QStringLiteral("2030-02-04T%1:00").arg(hour++, 2, 10, QLatin1Char('0')));
        c.set(a);
        await(booking.createAppointment(a));
        const QVariantMap row = appointmentAt(a.date);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            const QVariant want = it.value() == QVariant("<new id>") ? row.value("id") : it.value();
            EXPECT_EQ(row.value(it.key()).toString(), want.toString())
                << c.name << ": " << it.key().toStdString();
        }
        // The occupancy row is "confirmed" even for an invitation.
        EXPECT_EQ(onlyRow("booked_slots", "id", row.value("id")).value("status").toString(),
                  "confirmed")
            << c.name;
    }
}

TEST_F(BookingCreationTest, SalonWithoutMarketWritesCostaRica)
{
    update("professionals", ownerId, {{"market", QVariant()}, {"business_name", QVariant()}});
    const NewAppointment a = appointment("2030-01-07T10:00");
    await(booking.createAppointment(a));
    const QVariantMap row = appointmentAt(a.date);
    EXPECT_EQ(row.value("market").toString(), "cr");
    EXPECT_EQ(row.value("salon_name").toString(), "Ana Mora");
    ASSERT_FALSE(crashes->reports.isEmpty()) << "the missing market is logged";
    EXPECT_EQ(crashes->reports.first().reason, "BookingService.createAppointment");
}

TEST_F(BookingCreationTest, EmptyOwnerIsAnArgumentErrorAndWritesNothing)
{
    NewAppointment a = appointment("2030-01-07T09:00");
    a.proId.clear();
    try {
        await(booking.createAppointment(a));
        FAIL() << "no error";
    } catch (const BookingArgumentError &e) {
        EXPECT_STREQ(e.what(), "invalid_pro_id");
        EXPECT_EQ(e.name(), "proId");
    }
    EXPECT_TRUE(locksAt(a.date).isEmpty());
}

// A reply lost after the backend stored the row: the retry meets "23505" and the road goes on.
TEST_F(BookingCreationTest, RepeatedInsertAfterALostReplyCountsAsWritten)
{
    QStringList lostPaths;
    transport->loseReply = [&lostPaths](const backend::HttpRequest &r) {
        const QString path = r.url.path();
        const bool write = r.method == "POST" &&
                           (path.endsWith("/appointments") || path.endsWith("/booked_slots"));
        if (!write || lostPaths.contains(path))
            return false;
        lostPaths.append(path);
        return true;
    };
    const NewAppointment a = appointment("2030-01-07T11:00");
    await(booking.createAppointment(a));
    EXPECT_EQ(lostPaths.size(), 2) << "both inserts lost their first reply";
    const QVariantMap row = appointmentAt(a.date);
    EXPECT_EQ(rowsWhere("booked_slots", "id", row.value("id")).size(), 1);
    EXPECT_EQ(locksAt(a.date).size(), 1);
}

// The claim on a start: someone else's live claim refuses, an expired one is replaced.
TEST_F(BookingCreationTest, ClaimsOfOthersRefuseUntilTheyExpire)
{
    const QString otherClient = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const NewAppointment live = appointment("2030-01-07T09:00");
    insert("slot_locks", QVariantMap{{"pro_id", ownerId},
                                     {"employee_id", ownerId},
                                     {"client_id", otherClient},
                                     {"slot_start", live.date},
                                     {"expires_at", QDateTime::currentDateTimeUtc().addSecs(120)}});
    EXPECT_THROW(await(booking.createAppointment(live)), SlotTakenException);
    EXPECT_TRUE(rowsWhere("appointments", "pro_id", ownerId).isEmpty());
    ASSERT_EQ(locksAt(live.date).size(), 1);
    EXPECT_EQ(locksAt(live.date).first().toMap().value("client_id").toString(), otherClient)
        << "the live claim is left alone";

    const NewAppointment expired = appointment("2030-01-07T11:00");
    insert("slot_locks", QVariantMap{{"pro_id", ownerId},
                                     {"employee_id", ownerId},
                                     {"client_id", otherClient},
                                     {"slot_start", expired.date},
                                     {"expires_at", QDateTime::currentDateTimeUtc().addSecs(-5)}});
    await(booking.createAppointment(expired));
    appointmentAt(expired.date);
    const QVariantList locks = locksAt(expired.date);
    ASSERT_EQ(locks.size(), 1);
    EXPECT_EQ(locks.first().toMap().value("client_id").toString(), expired.clientId);
}

// A claim for "no particular person" is the same claim whether written with "" or null.
TEST_F(BookingCreationTest, ClaimWithoutPersonMeetsTheSameKey)
{
    const QDateTime start = salonTime("2030-01-07T15:00");
    await(booking._placeSlotLock(ownerId, QString(), QStringLiteral("c1"), start));
    EXPECT_THROW(await(booking._placeSlotLock(ownerId, QString(), QStringLiteral("c2"), start)),
                 SlotTakenException);
    await(booking._deleteSlotLock(ownerId, QString(), start));
    EXPECT_TRUE(locksAt(start).isEmpty());
}

TEST_F(BookingCreationTest, ConcurrentCreationsOfOneSlotLetExactlyOneThrough)
{
    constexpr int kAttempts = 4;
    const auto attempt = [](BookingService &service, NewAppointment a) -> QCoro::Task<int> {
        try {
            co_await service.createAppointment(std::move(a));
            co_return 1;
        } catch (const SlotTakenException &) {
            co_return 0;
        }
    };
    const auto all = [&]() -> QCoro::Task<QList<int>> {
        std::vector<QCoro::Task<int>> running;
        for (int i = 0; i < kAttempts; ++i)
            running.push_back(attempt(booking, appointment("2030-01-08T10:00")));
        QList<int> results;
        for (QCoro::Task<int> &task : running)
            results.append(co_await std::move(task));
        co_return results;
    };
    const QList<int> results = await(all());
    EXPECT_EQ(std::accumulate(results.begin(), results.end(), 0), 1);
    EXPECT_EQ(rowsWhere("appointments", "pro_id", ownerId).size(), 1);
}

// The re-check among the person's confirmed bookings of the day, after the claim.
TEST_F(BookingCreationTest, RecheckRefusesAnOverlapAndRemovesTheClaim)
{
    clientBooking(salonTime("2030-01-07T09:00"), 60);

    const NewAppointment overlapping = appointment("2030-01-07T09:30");
    EXPECT_THROW(await(booking.createAppointment(overlapping)), SlotTakenException);
    EXPECT_TRUE(locksAt(overlapping.date).isEmpty());

    const NewAppointment touching = appointment("2030-01-07T10:00");
    await(booking.createAppointment(touching));
    appointmentAt(touching.date);
}

// The backend's refusals of group bookings reach the caller as their own types, and the
// claim is removed.
TEST_F(BookingCreationTest, GroupRefusalsAreTyped)
{
    const QString staff = addStaff();
    const QString serviceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    insert("services", QVariantMap{{"id", serviceId},
                                   {"pro_id", ownerId},
                                   {"name", "Yoga"},
                                   {"group_booking_enabled", true},
                                   {"slot_capacity", 2}});
    const QDateTime start = salonTime("2030-01-09T18:00");
    const auto groupAppointment = [&](const QString &client) {
        NewAppointment a = appointment("2030-01-09T18:00");
        a.serviceId = serviceId;
        a.clientId = client;
        return a;
    };
    // Places are taken by clients of a staff member, so the owner's own re-check is free.
    const auto clientTakesAPlace = [&](const QString &client) {
        clientBooking(start, 60,
                      {{"employee_id", staff}, {"service_id", serviceId}, {"client_id", client}});
    };
    const QString regular = QUuid::createUuid().toString(QUuid::WithoutBraces);
    clientTakesAPlace(regular);
    EXPECT_THROW(await(booking.createAppointment(groupAppointment(regular))),
                 GroupAlreadyBookedException);
    EXPECT_TRUE(locksAt(start).isEmpty());

    clientTakesAPlace(QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_THROW(await(booking.createAppointment(groupAppointment(knownClient()))),
                 GroupSlotFullException);
    EXPECT_TRUE(locksAt(start).isEmpty());
}

// Other refusals of the appointments insert pass on unchanged, after removing the claim.
TEST_F(BookingCreationTest, ForeignSalonIsRefusedByTheBackend)
{
    auto other = test::makeGatewayClient(false);
    const QString otherOwner = signUpOwner(*other);
    NewAppointment a = appointment("2030-01-07T09:00");
    a.proId = otherOwner;
    EXPECT_THROW(await(booking.createAppointment(a)), backend::RestError);
    EXPECT_TRUE(rowsWhere("appointments", "pro_id", otherOwner).isEmpty());
}
