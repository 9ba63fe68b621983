/*
 * Tests the free-slot search end to end. slotSearchDay turns the owner's row, a wanted instant and
 * an optional zone into one salon day with its opening, weekday key and horizon. computeFreeSlots
 * then combines that day with salon and personal unavailability rules, booked rows, a slot length
 * and the current instant to produce labelled starts. The Search fixture holds one default for
 * each input, so a case changes only the field it is about. Unreadable rule or horizon text raises
 * BookingFormatError, while unreadable booked rows are skipped.
 */
#include "shared_lib/booking/FreeSlots.h"

#include "tests/shared_lib/booking/BookingTestHelpers.h"
#include "tests/shared_lib/core/TestDoubles.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brisq::shared;
using namespace brisq::test;

namespace {

// 2024-03-14 is a Thursday.
const QDate kThursday(2024, 3, 14);

// Parses JSON into the variant shape of stored rows, so owner rows and rule lists can be written
// as JSON text.
QVariantMap row(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

QVariantList rows(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant().toList();
}

// A salon open 09:00–12:00 on Thursdays, closed on Sundays; searches for 60 minutes with
// "now" long past unless a case sets it.
struct Search {
    QVariantMap owner = row(R"({"opening_hours":{"thursday":{"open":"09:00","close":"12:00"},
                                                 "sunday":{"closed":true}}})");
    QTimeZone zone = costaRica;
    QDate date = kThursday;
    QVariantList shopRules, personalRules, booked;
    int minutes = 60;
    // Far in the past, so the thirty-minute lead time never removes a slot unless a case moves the
    // clock.
    QDateTime now = utc("2024-01-01T00:00:00Z");

    SlotSearchDay day() const
    {
        // Noon on the wanted date in the salon zone, so the search day is that calendar date in
        // whichever zone a case sets.
        return slotSearchDay(owner, QDateTime(date, QTime(12, 0), zone), zone);
    }
    QStringList run() const
    {
        return labels(computeFreeSlots({day(), shopRules, personalRules, booked, minutes, now}));
    }
};

TEST(FreeSlots, SearchDayFromTheOwnerRow)
{
    struct Case {
        const char *name;
        QVariantMap owner;
        DayOpening opening;
        bool beyondHorizon;
    };
    // A missing row, missing hours or a missing weekday each give the default opening; a stored
    // weekday gives 10:00–16:00, which is 600–960 minutes. The horizon is inclusive: a limit on
    // the day itself still allows it. A limit the day before, given as a date or as a date-time,
    // puts the day beyond the horizon, and that is the only case where hasNoSlots holds here.
    const Case cases[] = {
        {"no row", {}, DayOpening(), false},
        {"no opening hours", row(R"({"opening_hours":null})"), DayOpening(), false},
        {"weekday missing", row(R"({"opening_hours":{"monday":{"closed":true}}})"), DayOpening(),
         false},
        {"weekday stored",
         row(R"({"opening_hours":{"thursday":{"open":"10:00","close":"16:00"}}})"),
         DayOpening(600, 960), false},
        {"horizon on the day", row(R"({"max_advance_booking_date":"2024-03-14"})"), DayOpening(),
         false},
        {"horizon the day before", row(R"({"max_advance_booking_date":"2024-03-13"})"),
         DayOpening(), true},
        {"horizon as a date-time", row(R"({"max_advance_booking_date":"2024-03-13T23:00:00Z"})"),
         DayOpening(), true},
    };
    for (const auto &c : cases) {
        const SlotSearchDay day =
            slotSearchDay(c.owner, QDateTime(kThursday, QTime(8, 0), costaRica), costaRica);
        EXPECT_EQ(day.opening, c.opening) << c.name;
        EXPECT_EQ(day.beyondHorizon, c.beyondHorizon) << c.name;
        EXPECT_EQ(day.hasNoSlots(), c.beyondHorizon) << c.name;
        EXPECT_EQ(day.weekdayKey, QLatin1StringView("thursday")) << c.name;
    }
    // A horizon that is not a date raises the format error instead of being ignored.
    EXPECT_THROW(slotSearchDay(row(R"({"max_advance_booking_date":"soon"})"),
                               QDateTime(kThursday, QTime(8, 0)), costaRica),
                 BookingFormatError);
}

// The wanted day's own date is the salon's day, and the booked-slot read covers that day in
// the salon's zone.
TEST(FreeSlots, SearchDayInBothMarkets)
{
    // A machine zone far from both salon zones, so a result taken from the machine's calendar
    // would show.
    ScopedMachineZone machine("Asia/Tokyo");
    const QDateTime wanted(kThursday, QTime(23, 30), Qt::LocalTime);
    const struct {
        QTimeZone zone;
        UtcDayBounds bounds;
    } cases[] = {
        {abidjan, {"2024-03-14T00:00:00.000Z", "2024-03-15T00:00:00.000Z"}},
        {costaRica, {"2024-03-14T06:00:00.000Z", "2024-03-15T06:00:00.000Z"}},
    };
    for (const auto &c : cases) {
        const SlotSearchDay day = slotSearchDay({}, wanted, c.zone);
        EXPECT_EQ(day.day.date(), kThursday);
        EXPECT_EQ(day.weekdayKey, QLatin1StringView("thursday"));
        EXPECT_EQ(day.boundsUtc(), c.bounds) << c.zone.id().constData();
    }
    // Without a zone the machine's day is searched.
    EXPECT_EQ(slotSearchDay({}, wanted, std::nullopt).boundsUtc().start,
              "2024-03-13T15:00:00.000Z");
}

TEST(FreeSlots, OpeningHoursAndHorizon)
{
    Search s;
    EXPECT_EQ(s.run(), split("09:00 10:00 11:00"));

    s.owner = row(R"({"opening_hours":{"thursday":{"open":"09:00","close":"12:00",
                     "breaks":[{"start":"10:15","end":"10:45"}]}}})");
    // The break from 10:15 to 10:45 blocks 10:00, whose hour would run into it. The walk resumes
    // at the break's end, 10:45, and 11:45 would pass closing, which leaves 09:00 and 10:45.
    EXPECT_EQ(s.run(), split("09:00 10:45"));

    s.owner = {}; // no row: 09:00-18:00
    EXPECT_EQ(s.run().size(), 9);

    s.owner = row(R"({"max_advance_booking_date":"2024-03-14"})");
    EXPECT_EQ(s.run().size(), 9);
    // The day after the horizon returns no slots, even though the default hours would be open.
    s.date = kThursday.addDays(1);
    EXPECT_TRUE(s.run().isEmpty());

    Search sunday;
    sunday.date = QDate(2024, 3, 17);
    // Sunday is stored as closed, so the day itself reports no slots before any walk.
    EXPECT_TRUE(sunday.day().hasNoSlots());
    EXPECT_TRUE(sunday.run().isEmpty());
}

TEST(FreeSlots, UnavailabilityRules)
{
    struct Case {
        const char *name;
        const char *shop;
        const char *personal;
        const char *expected;
    };
    // A punctual rule blocks a span only with both times, and otherwise takes the whole day. A
    // recurring rule without both times blocks nothing. full_day blocks the day in either kind. An
    // unknown or missing type is ignored, and personal rules add to the salon's. With 09:00–10:30
    // blocked, the walk starts at 10:30, and the next hour would pass 12:00.
    const Case cases[] = {
        {"punctual with times", R"([{"type":"punctual","start_date":"2024-03-14",
            "start_time":"10:00","end_time":"11:00"}])",
         "[]", "09:00 11:00"},
        {"punctual without times takes the day", R"([{"type":"punctual",
            "start_date":"2024-03-14","start_time":"10:00"}])",
         "[]", ""},
        {"punctual full day", R"([{"type":"punctual","start_date":"2024-03-10",
            "end_date":"2024-03-20","full_day":true,"start_time":"10:00","end_time":"11:00"}])",
         "[]", ""},
        {"punctual on other days", R"([{"type":"punctual","start_date":"2024-03-15",
            "full_day":true},{"type":"punctual","start_date":"2024-03-01",
            "end_date":"2024-03-13"}])",
         "[]", "09:00 10:00 11:00"},
        {"punctual ending on the day", R"([{"type":"punctual","start_date":"2024-03-01",
            "end_date":"2024-03-14","start_time":"09:00","end_time":"10:30"}])",
         "[]", "10:30"},
        {"recurring with times", R"([{"type":"recurring","days":["monday","thursday"],
            "start_time":"09:30","end_time":"10:00"}])",
         "[]", "10:00 11:00"},
        {"recurring without times blocks nothing", R"([{"type":"recurring",
            "days":["thursday"],"start_time":"09:30"}])",
         "[]", "09:00 10:00 11:00"},
        {"recurring full day", R"([{"type":"recurring","days":["thursday"],
            "full_day":true}])",
         "[]", ""},
        {"recurring on other weekdays", R"([{"type":"recurring","days":["friday"],
            "full_day":true},{"type":"recurring","full_day":true}])",
         "[]", "09:00 10:00 11:00"},
        {"other or missing type ignored", R"([{"type":"weekly","days":["thursday"],
            "full_day":true},{"start_date":"2024-03-14","full_day":true}])",
         "[]", "09:00 10:00 11:00"},
        {"personal rules add to the salon's", R"([{"type":"recurring","days":["thursday"],
            "start_time":"09:00","end_time":"10:00"}])",
         R"([{"type":"punctual",
            "start_date":"2024-03-14","start_time":"11:00","end_time":"11:15"}])",
         "10:00"},
        {"a personal day off", "[]", R"([{"type":"punctual","start_date":"2024-03-14"}])", ""},
    };
    for (const auto &c : cases) {
        Search s;
        s.shopRules = rows(c.shop);
        s.personalRules = rows(c.personal);
        EXPECT_EQ(s.run(), split(c.expected)) << c.name;
    }
}

TEST(FreeSlots, UnreadableRulesFail)
{
    // Each rule is of a known kind, but lacks a start date, has a date, time or days value it
    // cannot read, or is not a map at all; each must raise the format error instead of blocking
    // nothing.
    const char *cases[] = {
        R"([{"type":"punctual","full_day":true}])",
        R"([{"type":"punctual","start_date":"14/03/2024","full_day":true}])",
        R"([{"type":"punctual","start_date":"2024-03-01","end_date":"later"}])",
        R"([{"type":"punctual","start_date":"2024-03-14","start_time":"10h","end_time":"11:00"}])",
        R"([{"type":"recurring","days":"thursday","full_day":true}])",
        R"([{"type":"recurring","days":["thursday"],"start_time":"9","end_time":"10:00"}])",
        R"(["not a rule"])",
    };
    for (const char *rules : cases) {
        Search s;
        s.personalRules = rows(rules);
        EXPECT_THROW(s.run(), BookingFormatError) << rules;
    }
}

TEST(FreeSlots, BookedSlots)
{
    Search s;
    // Thirty-minute slots make the gaps around each booking visible.
    s.minutes = 30;
    // 10:00 Costa Rica is 16:00 UTC. A row without length blocks 30 minutes; an unreadable
    // row is skipped.
    s.booked = rows(R"([{"appointment_date":"2024-03-14T16:00:00+00:00"},
                        {"appointment_date":"2024-03-14T17:00:00+00:00","total_duration":45},
                        {"appointment_date":null,"total_duration":600}])");
    // In Costa Rica the first row blocks 10:00–10:30 and the second 11:00–11:45. That takes 10:00,
    // 11:00 and 11:30, while 10:30 fits exactly between them; the row with a null date is skipped.
    EXPECT_EQ(s.run(), split("09:00 09:30 10:30"));

    // The same rows in Abidjan fall in the afternoon, after closing.
    s.zone = abidjan;
    EXPECT_EQ(s.run(), split("09:00 09:30 10:00 10:30 11:00 11:30"));
}

// A salon without a market is searched on the machine's clock.
TEST(FreeSlots, WithoutZoneTheMachineZone)
{
    ScopedMachineZone machine("Asia/Tokyo");
    const QVariantMap owner =
        row(R"({"opening_hours":{"thursday":{"open":"09:00","close":"12:00"}}})");
    // Inputs are set field by field here, with no unavailability rules.
    FreeSlotInputs in;
    in.day = slotSearchDay(owner, QDateTime(kThursday, QTime(15, 0), Qt::LocalTime), std::nullopt);
    // 01:00 UTC is 10:00 in Tokyo.
    in.bookedRows = rows(R"([{"appointment_date":"2024-03-14T01:00:00Z","total_duration":60}])");
    in.durationMinutes = 60;
    in.now = utc("2024-01-01T00:00:00Z");
    // The booking 10:00–11:00 Tokyo time leaves 09:00 and 11:00.
    EXPECT_EQ(labels(computeFreeSlots(in)), split("09:00 11:00"));
}

TEST(FreeSlots, LeadTimeOfThirtyMinutes)
{
    struct Case {
        const char *now;
        const char *expected;
    };
    // Costa Rica wall clock: now 09:05 -> nothing before 09:35 -> 09:45.
    const Case cases[] = {
        {"2024-03-14T15:05:00Z", "09:45 10:45"},
        {"2024-03-14T15:30:00Z", "10:00 11:00"},
        {"2024-03-14T16:31:00Z", ""},
        {"2024-03-13T23:00:00Z", "09:00 10:00 11:00"},
    };
    // At 09:30 the earliest start is 10:00, already on a quarter-hour. At 10:31 it is 11:01, which
    // rounds to 11:15 and leaves no full hour before closing. The evening before, every slot is
    // still open.
    for (const auto &c : cases) {
        Search s;
        s.now = utc(c.now);
        EXPECT_EQ(s.run(), split(c.expected)) << c.now;
    }
}

TEST(FreeSlots, DurationBelowOneMinuteFails)
{
    Search s;
    s.minutes = 0;
    // A zero length is refused before any walk, with std::invalid_argument and not the format
    // error.
    EXPECT_THROW(s.run(), std::invalid_argument);
}

} // namespace
