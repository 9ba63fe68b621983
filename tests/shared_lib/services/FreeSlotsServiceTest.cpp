// The free times of a day, end to end: the rows the service gathers through the gateway and
// what the search makes of them.
#include "shared_lib/services/BookingService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QUuid>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::salonTime;

namespace {

class FreeSlotsServiceTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        booking = BookingService(pro.get());
        // Mondays 09:00–13:00.
        const QVariantMap monday{{"open", "09:00"}, {"close", "13:00"}, {"closed", false}};
        update("professionals", ownerId, {{"opening_hours", QVariantMap{{"monday", monday}}}});
    }
    QStringList labels(const QString &day, const QString &employee, int minutes = 60)
    {
        QStringList out;
        for (const AvailableSlot &slot :
             await(booking.getAvailableSlots(salonTime(day), employee, ownerId, minutes)))
            out.append(slot.label);
        return out;
    }
    void rule(const QString &proId, const QVariantMap &values)
    {
        QVariantMap row{{"pro_id", proId}};
        row.insert(values);
        insert("unavailabilities", row);
    }

    BookingService booking{nullptr};
};

const QString kMonday = QStringLiteral("2030-01-07T08:00");

} // namespace

// Each person gets the salon's rules and their own, never another person's.
TEST_F(FreeSlotsServiceTest, RulesAndBookingsOfThePersonWhoServes)
{
    const QString staff = addStaff();
    insert("appointments", QVariantMap{{"pro_id", ownerId},
                                       {"employee_id", ownerId},
                                       {"appointment_date", salonTime("2030-01-07T10:00")},
                                       {"duration", 30},
                                       {"status", "confirmed"}});
    rule(ownerId, {{"type", "punctual"},
                   {"scope", "personal"},
                   {"start_date", "2030-01-07"},
                   {"start_time", "12:00"},
                   {"end_time", "13:00"}});
    rule(staff, {{"type", "recurring"},
                 {"scope", "personal"},
                 {"days", QVariantList{"monday"}},
                 {"start_time", "09:00"},
                 {"end_time", "10:00"}});
    rule(ownerId, {{"type", "recurring"},
                   {"scope", "shop"},
                   {"days", QVariantList{"monday"}},
                   {"start_time", "12:30"},
                   {"end_time", "13:00"}});
    // A slot still "pending" does not take time.
    insert("booked_slots", QVariantMap{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                       {"pro_id", ownerId},
                                       {"employee_id", staff},
                                       {"appointment_date", salonTime("2030-01-07T10:00")},
                                       {"total_duration", 60},
                                       {"status", "pending"}});

    // The owner: the booking at 10:00 and the owner's own rule from 12:00.
    EXPECT_EQ(labels(kMonday, ownerId), (QStringList{"09:00", "10:30"}));
    // The staff member: their rule until 10:00 and the salon's from 12:30.
    EXPECT_EQ(labels(kMonday, staff), (QStringList{"10:00", "11:00"}));
    EXPECT_TRUE(crashes->reports.isEmpty());
}

TEST_F(FreeSlotsServiceTest, HorizonDayIsBookableAndTheNextIsNot)
{
    const QVariantMap monday{{"open", "09:00"}, {"close", "13:00"}};
    const QVariantMap tuesday{{"closed", true}};
    update("professionals", ownerId,
           {{"max_advance_booking_date", "2030-01-14"},
            {"opening_hours", QVariantMap{{"monday", monday}, {"tuesday", tuesday}}}});
    EXPECT_EQ(labels("2030-01-14T08:00", ownerId, 120), (QStringList{"09:00", "11:00"}));
    EXPECT_TRUE(labels("2030-01-21T08:00", ownerId, 120).isEmpty());
    EXPECT_TRUE(labels("2030-01-08T08:00", ownerId, 120).isEmpty()) << "closed on Tuesdays";
    EXPECT_EQ(labels("2030-01-09T08:00", ownerId, 240), (QStringList{"09:00", "13:00"}))
        << "a day missing from the hours opens 09:00-18:00";
    EXPECT_TRUE(crashes->reports.isEmpty());
}

// A failed read is not a day without free time: readAvailableSlots tells them apart, and
// getAvailableSlots keeps answering an empty list.
TEST_F(FreeSlotsServiceTest, FailuresAreLoggedAndToldApartFromAFullDay)
{
    const QString staff = addStaff();
    rule(staff, {{"type", "recurring"},
                 {"days", QVariantList{"monday"}},
                 {"start_time", "9h"},
                 {"end_time", "10:00"}});
    const auto deadClient = test::makeClient(QUrl("http://127.0.0.1:9"), "k");
    BookingService unreachable(deadClient.get());

    struct Case {
        const char *name;
        BookingService *service;
        QString employee;
        int minutes;
    };
    const Case cases[] = {
        {"unreadable rule time", &booking, staff, 60},
        {"slot length of zero", &booking, ownerId, 0},
        {"backend unreachable", &unreachable, ownerId, 60},
    };
    for (const Case &c : cases) {
        crashes->reports.clear();
        const AvailableSlotsResult result = await(
            c.service->readAvailableSlots(salonTime(kMonday), c.employee, ownerId, c.minutes));
        EXPECT_TRUE(result.failed) << c.name;
        EXPECT_TRUE(result.slots.isEmpty()) << c.name;
        ASSERT_EQ(crashes->reports.size(), 1) << c.name;
        EXPECT_EQ(crashes->reports.first().reason, "BookingService.getAvailableSlots") << c.name;
        EXPECT_TRUE(
            await(c.service->getAvailableSlots(salonTime(kMonday), c.employee, ownerId, c.minutes))
                .isEmpty())
            << c.name;
    }

    // A day without free time is not a failure.
    rule(ownerId, {{"type", "punctual"}, {"scope", "shop"}, {"start_date", "2030-01-07"}});
    const AvailableSlotsResult full =
        await(booking.readAvailableSlots(salonTime(kMonday), ownerId, ownerId, 60));
    EXPECT_FALSE(full.failed);
    EXPECT_TRUE(full.slots.isEmpty());
}

TEST_F(FreeSlotsServiceTest, SalonWithoutMarketStillGetsSlots)
{
    update("professionals", ownerId, {{"market", QVariant()}});
    EXPECT_FALSE(labels(kMonday, ownerId).isEmpty());
    ASSERT_EQ(crashes->reports.size(), 1);
    EXPECT_EQ(crashes->reports.first().reason, "BookingService.getAvailableSlots");
}
