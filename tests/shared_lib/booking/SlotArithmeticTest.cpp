/*
 * Tests the time arithmetic under the free-slot search. normalizeTime places HH:MM text on a day's
 * calendar date in the salon zone, and dayBoundsUtc gives that day's UTC start and end as text.
 * BookedInterval reads appointment rows into zoned intervals, and isSlotFree tests a candidate
 * against them. computeAvailableSlots walks from opening to closing, past blocked intervals and
 * before the earliest allowed start. Without a zone, each falls back to machine local time, which
 * ScopedMachineZone sets per case; malformed text raises BookingFormatError, and a walk that could
 * not end raises std::invalid_argument.
 */
#include "shared_lib/booking/SlotArithmetic.h"

#include "tests/shared_lib/booking/BookingTestHelpers.h"
#include "tests/shared_lib/core/TestDoubles.h"

#include <gtest/gtest.h>

using namespace brisq::shared;
using namespace brisq::test;

namespace {

TEST(SlotArithmetic, NormalizeTimeInTheSalonZone)
{
    struct Case {
        const char *name;
        QDateTime day;
        const char *hhmm;
        std::optional<QTimeZone> location;
        const char *expectedUtc;
    };
    // The day's own calendar date counts, whatever instant or zone it carries.
    const QDateTime lateEveningUtc = utc("2024-03-14T23:30:00Z");
    // An explicit location wins, otherwise the day's own zone is used. Beyond the H:M shape the
    // text is lenient: seconds are dropped, single digits are read, and overflow carries. So 9:75
    // is 10:15, and 24:00 is the next midnight, which is 06:00 UTC in Costa Rica.
    const Case cases[] = {
        {"Abidjan", lateEveningUtc, "10:15", abidjan, "2024-03-14T10:15:00Z"},
        {"Costa Rica", lateEveningUtc, "10:15", costaRica, "2024-03-14T16:15:00Z"},
        {"zone of a zoned day", wall(costaRica, 20, 0), "09:00", {}, "2024-03-14T15:00:00Z"},
        {"location wins over the day's zone", wall(costaRica, 20, 0), "09:00", abidjan,
         "2024-03-14T09:00:00Z"},
        {"seconds ignored", lateEveningUtc, "10:15:59", costaRica, "2024-03-14T16:15:00Z"},
        {"single digits", lateEveningUtc, "9:5", abidjan, "2024-03-14T09:05:00Z"},
        {"24:00 is the next midnight", lateEveningUtc, "24:00", costaRica, "2024-03-15T06:00:00Z"},
        {"minutes roll over", lateEveningUtc, "9:75", abidjan, "2024-03-14T10:15:00Z"},
    };
    for (const auto &c : cases) {
        const QDateTime t = normalizeTime(c.day, QString::fromLatin1(c.hhmm), c.location);
        EXPECT_EQ(t.toUTC(), utc(c.expectedUtc)) << c.name;
        if (c.location) {
            EXPECT_EQ(t.timeZone(), *c.location) << c.name;
        }
    }
}

TEST(SlotArithmetic, NormalizeTimeWithoutZoneUsesTheMachine)
{
    ScopedMachineZone machine("Europe/Paris");
    const QDateTime t =
        normalizeTime(QDateTime(QDate(2024, 7, 1), QTime(23, 0), Qt::LocalTime), "10:00");
    EXPECT_EQ(t.timeSpec(), Qt::LocalTime);
    // Paris is UTC+2 in July, so 10:00 local is 08:00 UTC.
    EXPECT_EQ(t.toUTC(), utc("2024-07-01T08:00:00Z"));
    // A time skipped by the spring jump lands just after it instead of failing.
    const QDateTime skipped =
        normalizeTime(QDateTime(QDate(2024, 3, 31), QTime(12, 0), Qt::LocalTime), "02:30");
    ASSERT_TRUE(skipped.isValid());
    // 02:30 does not exist on the spring-forward day; the result is 03:30 local at UTC+2, which is
    // 01:30 UTC.
    EXPECT_EQ(skipped.toUTC(), utc("2024-03-31T01:30:00Z"));
}

TEST(SlotArithmetic, NormalizeTimeRejectsMalformedTexts)
{
    // Each text breaks the H:M shape itself, and the error carries the fixed message together with
    // the original text.
    for (const char *text : {"9", "", "ab:00", "9:x", ":30", "9 :00", "-1:00", "9.5:00"}) {
        try {
            normalizeTime(utc("2024-03-14T00:00:00Z"), QString::fromLatin1(text), abidjan);
            ADD_FAILURE() << "accepted " << text;
        } catch (const BookingFormatError &e) {
            EXPECT_EQ(e.message(), QString(timeFormatMessage)) << text;
            EXPECT_EQ(e.source(), QString::fromLatin1(text));
        }
    }
}

TEST(SlotArithmetic, DayBoundsUtc)
{
    struct Case {
        const char *name;
        const char *machineZone;
        QDateTime day;
        std::optional<QTimeZone> location;
        UtcDayBounds expected;
    };
    // With Abidjan, the bounds follow the day's own date, although 22:00 in Costa Rica is already
    // the next day in Abidjan. On the Paris spring-forward day, the day lasts 23 hours, from 23:00
    // UTC the evening before to 22:00 UTC.
    const Case cases[] = {
        {"Costa Rica",
         "Asia/Tokyo",
         utc("2024-03-14T23:00:00Z"),
         costaRica,
         {"2024-03-14T06:00:00.000Z", "2024-03-15T06:00:00.000Z"}},
        {"Abidjan",
         "Asia/Tokyo",
         wall(costaRica, 22, 0),
         abidjan,
         {"2024-03-14T00:00:00.000Z", "2024-03-15T00:00:00.000Z"}},
        {"zone of the day",
         "Asia/Tokyo",
         wall(costaRica, 22, 0),
         {},
         {"2024-03-14T06:00:00.000Z", "2024-03-15T06:00:00.000Z"}},
        {"machine zone, 23-hour day",
         "Europe/Paris",
         QDateTime(QDate(2024, 3, 31), QTime(15, 0), Qt::LocalTime),
         {},
         {"2024-03-30T23:00:00.000Z", "2024-03-31T22:00:00.000Z"}},
    };
    for (const auto &c : cases) {
        ScopedMachineZone machine(c.machineZone);
        EXPECT_EQ(dayBoundsUtc(c.day, c.location), c.expected) << c.name;
    }
}

TEST(SlotArithmetic, BookedIntervalFromRow)
{
    struct Case {
        const char *name;
        QVariantMap row;
        std::optional<int> minutes; // nothing: the row is unreadable
    };
    const QString at = QStringLiteral("2024-03-14T16:00:00+00:00");
    const QString date = QStringLiteral("appointment_date");
    const QString total = QStringLiteral("total_duration");
    // The length is total_duration only when it is a number, truncated, and otherwise 30 minutes.
    // The date must be ISO-like text, also accepted with a space separator and a two-digit offset;
    // without it the row is unreadable.
    const Case cases[] = {
        {"with length", {{date, at}, {total, 45}}, 45},
        {"length truncated", {{date, at}, {total, 45.9}}, 45},
        {"no length", {{date, at}}, 30},
        {"null length", {{date, at}, {total, QVariant()}}, 30},
        {"length not a number", {{date, at}, {total, QStringLiteral("45")}}, 30},
        {"space separator and short offset",
         {{date, QStringLiteral("2024-03-14 16:00:00+00")}},
         30},
        {"no date", {{total, 45}}, std::nullopt},
        {"date not text", {{date, 1710432000}}, std::nullopt},
        {"date unreadable", {{date, QStringLiteral("tomorrow")}}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto interval = BookedInterval::fromRow(c.row, costaRica);
        ASSERT_EQ(interval.has_value(), c.minutes.has_value()) << c.name;
        if (!interval)
            continue;
        EXPECT_EQ(interval->durationMinutes, *c.minutes) << c.name;
        EXPECT_EQ(interval->start.timeZone(), costaRica) << c.name;
        // 16:00 UTC is 10:00 in Costa Rica, the zone passed in.
        EXPECT_EQ(interval->start.time(), QTime(10, 0)) << c.name;
    }

    // Without a location the start is expressed in the machine's zone.
    ScopedMachineZone machine("Asia/Tokyo");
    const auto local = BookedInterval::fromRow({{date, at}});
    ASSERT_TRUE(local);
    EXPECT_EQ(local->start.timeSpec(), Qt::LocalTime);
    // Tokyo is UTC+9, so the same instant reads 01:00 there.
    EXPECT_EQ(local->start.time(), QTime(1, 0));

    const QVariantList rows{QVariantMap{{date, at}}, QStringLiteral("not a row"),
                            QVariantMap{{date, QStringLiteral("x")}},
                            QVariantMap{{date, at}, {total, 60}}};
    // Non-map entries and unreadable rows are dropped, which leaves two intervals in input order;
    // the second runs from 16:00 to 17:00 UTC.
    const auto intervals = bookedIntervalsFromRows(rows, abidjan);
    ASSERT_EQ(intervals.size(), 2);
    EXPECT_EQ(intervals[1].end().toUTC(), utc("2024-03-14T17:00:00Z"));
}

TEST(SlotArithmetic, IsSlotFree)
{
    // One booking from 10:30 to 11:00; intervals are half-open, so a slot touching either end is
    // free.
    const QList<BookedInterval> booked{{wall(abidjan, 10, 30), 30}};
    struct Case {
        int h, m, minutes;
        bool free;
    };
    const Case cases[] = {
        {10, 0, 30, true},   // ends where the booking starts
        {11, 0, 30, true},   // starts where it ends
        {10, 0, 31, false},  // one minute into it
        {10, 45, 5, false},  // inside
        {9, 0, 180, false},  // around it
        {10, 59, 30, false}, // starts in its last minute
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSlotFree(wall(abidjan, c.h, c.m), c.minutes, booked), c.free)
            << c.h << ":" << c.m << " " << c.minutes;
    // With nothing booked, any slot is free.
    EXPECT_TRUE(isSlotFree(wall(abidjan, 10, 30), 30, {}));
}

TEST(SlotArithmetic, ComputeAvailableSlots)
{
    const QDateTime past = utc("2024-01-01T00:00:00Z");
    struct Case {
        const char *name;
        QDateTime open, close, earliest;
        QList<BlockedInterval> blocked;
        int minutes;
        const char *expected;
    };
    const auto at = [](int h, int m) { return wall(costaRica, h, m); };
    // Starts advance by the slot length, a start whose slot would overlap a block jumps to the
    // block's end, and an earliest start rounds up to a quarter-hour, so 09:20 gives 09:30. With
    // 30 minutes and blocks 09:15–09:45 and 11:00–11:30, 09:00 jumps to 09:45, then 10:15 follows.
    // 10:45 would reach 11:15, so it jumps to 11:30, which ends exactly at closing.
    const Case cases[] = {
        {"free morning", at(9, 0), at(12, 0), past, {}, 60, "09:00 10:00 11:00"},
        {"a block moves the next start past it",
         at(9, 0),
         at(12, 0),
         past,
         {{at(10, 15), at(10, 45)}},
         60,
         "09:00 10:45"},
        {"lead time rounds up to the step", at(9, 0), at(12, 0), at(9, 20), {}, 60, "09:30 10:30"},
        {"lead time exactly on a step", at(9, 0), at(10, 0), at(9, 15), {}, 30, "09:15"},
        {"touching blocks do not overlap",
         at(9, 0),
         at(12, 0),
         past,
         {{at(10, 0), at(11, 0)}},
         60,
         "09:00 11:00"},
        {"a slot may end at closing", at(9, 0), at(10, 0), past, {}, 60, "09:00"},
        {"longer than the day", at(9, 0), at(10, 0), past, {}, 61, ""},
        {"closes before it opens", at(12, 0), at(9, 0), past, {}, 15, ""},
        {"unsorted blocks",
         at(9, 0),
         at(12, 0),
         past,
         {{at(11, 0), at(11, 30)}, {at(9, 15), at(9, 45)}},
         30,
         "09:45 10:15 11:30"},
        {"invalid block ignored",
         at(9, 0),
         at(10, 0),
         past,
         {{QDateTime(), at(9, 30)}},
         30,
         "09:00 09:30"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(labels(computeAvailableSlots(c.open, c.close, c.earliest, c.blocked, c.minutes)),
                  split(c.expected))
            << c.name;
}

TEST(SlotArithmetic, SlotLabelsAreSalonWallClock)
{
    ScopedMachineZone machine("Asia/Tokyo");
    const QDateTime past = utc("2024-01-01T00:00:00Z");
    for (const QTimeZone &zone : {abidjan, costaRica}) {
        // Labels are the salon's wall clock in the zone of the opening time, not the Tokyo machine
        // zone.
        const auto slots = computeAvailableSlots(wall(zone, 9, 0), wall(zone, 10, 0), past, {}, 30);
        EXPECT_EQ(labels(slots), split("09:00 09:30")) << zone.id().constData();
    }
}

// A slot length below one minute never moved the walk forward; an invalid opening made every
// comparison false. Both are refused instead of looping.
TEST(SlotArithmetic, WalkThatCouldNotEndIsRefused)
{
    const QDateTime open = wall(abidjan, 9, 0), close = wall(abidjan, 18, 0);
    for (const int minutes : {0, -15})
        EXPECT_THROW(computeAvailableSlots(open, close, QDateTime(), {}, minutes),
                     std::invalid_argument)
            << minutes;
    EXPECT_THROW(computeAvailableSlots(QDateTime(), close, QDateTime(), {}, 30),
                 std::invalid_argument);
    // A missing closing is refused just as a missing opening is.
    EXPECT_THROW(computeAvailableSlots(open, QDateTime(), QDateTime(), {}, 30),
                 std::invalid_argument);
}

} // namespace
