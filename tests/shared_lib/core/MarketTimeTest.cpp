/*
 * Tests the market time helpers: the zone name for a market id, and the salon's QTimeZone with a
 * crash report when the market is blank. It also tests conversions to a calendar day and to a wall
 * clock, each accepting no salon zone, and checks that SalonClock agrees with atSalon.
 * ScopedMachineZone switches the process zone, so each result can be shown not to depend on the
 * machine's zone. utc() turns ISO text into the UTC instants that expectations compare against.
 */
#include "shared_lib/config/MarketTime.h"

#include "tests/shared_lib/core/TestDoubles.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

QDateTime utc(const char *iso)
{
    // The inputs carry a Z suffix, so they parse as UTC instants, and toUTC fixes the time spec
    // used for comparison.
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// Ids are trimmed, tabs included, and matched without regard to case, so " CI " and "Ci\t" give
// Abidjan. Anything else gives Costa Rica: the empty id, an unknown id such as "sn", and "c i"
// with its inner space.
TEST(MarketTime, TimezoneNames)
{
    struct Case {
        const char *market;
        const char *zone;
    };
    const Case cases[] = {
        {"ci", "Africa/Abidjan"},     {" CI ", "Africa/Abidjan"},    {"Ci\t", "Africa/Abidjan"},
        {"cr", "America/Costa_Rica"}, {"CR", "America/Costa_Rica"},  {"", "America/Costa_Rica"},
        {"sn", "America/Costa_Rica"}, {"c i", "America/Costa_Rica"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(marketTimezoneName(QString::fromLatin1(c.market)), c.zone) << c.market;
}

TEST(MarketTime, SalonLocation)
{
    brisq::test::TestPlugins plugins;
    // The zone data is loaded first, and the test stops if that fails.
    ASSERT_TRUE(ensureTimeZonesLoaded());

    // The leading space is trimmed, and the unknown "xx" falls back to Costa Rica just as
    // marketTimezoneName does. Neither of these records a crash report.
    const auto ci = salonLocation(QStringLiteral(" ci"), QStringLiteral("Test.ci"));
    ASSERT_TRUE(ci);
    EXPECT_EQ(ci->id(), "Africa/Abidjan");
    const auto unknown = salonLocation(QStringLiteral("xx"), QStringLiteral("Test.xx"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->id(), "America/Costa_Rica");
    EXPECT_TRUE(plugins.crashes->reports.isEmpty());

    // A blank market falls back to the machine's zone and is logged once per call.
    for (const QString &blank : {QString(), QStringLiteral("  ")}) {
        plugins.crashes->reports.clear();
        EXPECT_FALSE(salonLocation(blank, QStringLiteral("BookingService.createAppointment")));
        ASSERT_EQ(plugins.crashes->reports.size(), 1);
        EXPECT_EQ(plugins.crashes->reports[0].reason, "BookingService.createAppointment");
        EXPECT_EQ(plugins.crashes->reports[0].error,
                  QString::fromUtf16(u"marché inconnu : repli sur le fuseau de l'appareil"));
    }
}

// The salon's calendar day keeps the date's own fields, whatever the machine's zone: a
// conversion to the salon's zone first would move the day in these cases.
TEST(MarketTime, CalendarDayKeepsTheDateFields)
{
    // Take Tokyo 2024-03-14T08:00. Its date fields are kept, so the day is the 14th at midnight in
    // Costa Rica (-6), which is 06:00Z. Converting to Costa Rica first would give 17:00 on the
    // 13th. With no salon zone, midnight is taken in the machine zone: Tokyo's 14th starts at
    // 15:00Z on the 13th.
    struct Case {
        const char *machineZone;
        const char *localDateTime; // in the machine's zone
        const char *salonZone;     // empty: none
        const char *expectedUtc;
    };
    const Case cases[] = {
        {"Europe/Paris", "2024-03-14T23:30:00", "America/Costa_Rica", "2024-03-14T06:00:00Z"},
        {"Asia/Tokyo", "2024-03-14T08:00:00", "America/Costa_Rica", "2024-03-14T06:00:00Z"},
        {"America/Costa_Rica", "2024-03-14T20:00:00", "Africa/Abidjan", "2024-03-14T00:00:00Z"},
        {"Asia/Tokyo", "2024-03-14T00:00:00", "Africa/Abidjan", "2024-03-14T00:00:00Z"},
        {"Asia/Tokyo", "2024-03-14T23:59:00", "", "2024-03-13T15:00:00Z"},
    };
    for (const auto &c : cases) {
        brisq::test::ScopedMachineZone machine(c.machineZone);
        const QDateTime local =
            QDateTime::fromString(QString::fromLatin1(c.localDateTime), Qt::ISODate);
        // The ISO text has no offset, so it parses as local time in the zone just set. The
        // assertion guards that premise.
        ASSERT_EQ(local.timeSpec(), Qt::LocalTime);
        std::optional<QTimeZone> zone;
        // An empty zone name stands for no salon zone, so the optional stays empty.
        if (*c.salonZone)
            zone = QTimeZone(c.salonZone);
        const QDateTime day = calendarDayIn(local, zone);
        EXPECT_EQ(day.toUTC(), utc(c.expectedUtc)) << c.machineZone << " " << c.localDateTime;
        // The result is midnight in whichever zone applied.
        EXPECT_EQ(day.time(), QTime(0, 0));
    }
}

// atSalon keeps the instant and changes only the zone it reads in. 03:30Z on the 15th reads as
// 21:30 on the 14th in Costa Rica (-6), 03:30 in Abidjan (0), and 12:30 in the machine's Tokyo
// zone (+9) when there is no salon zone.
TEST(MarketTime, AtSalonReadsTheSalonsWallClock)
{
    brisq::test::ScopedMachineZone machine("Asia/Tokyo");
    const QDateTime instant = utc("2024-03-15T03:30:00Z");
    struct Case {
        const char *zone;
        const char *wallClock;
    };
    const Case cases[] = {
        {"America/Costa_Rica", "2024-03-14T21:30:00"},
        {"Africa/Abidjan", "2024-03-15T03:30:00"},
        {"", "2024-03-15T12:30:00"}, // the machine's zone
    };
    for (const auto &c : cases) {
        std::optional<QTimeZone> zone;
        if (*c.zone)
            zone = QTimeZone(c.zone);
        const QDateTime atZone = atSalon(instant, zone);
        EXPECT_EQ(atZone, instant) << c.zone; // the same instant
        // The first 19 characters drop the offset suffix, so only the wall clock is compared.
        EXPECT_EQ(atZone.toString(Qt::ISODate).left(19), c.wallClock) << c.zone;
    }
}

// Neither market zone observes daylight saving: the offset is the same all year.
TEST(MarketTime, MarketZonesHaveAFixedOffset)
{
    // Each zone is sampled in January and July and at instants in late March and early November,
    // which covers the year's usual clock-change dates. Abidjan stays at 0 and Costa Rica at
    // -21600 seconds throughout.
    for (const auto &[name, offset] :
         {std::pair{"Africa/Abidjan", 0}, std::pair{"America/Costa_Rica", -6 * 3600}}) {
        const QTimeZone zone(name);
        for (const char *day : {"2024-01-15T12:00:00Z", "2024-07-15T12:00:00Z",
                                "2024-03-31T01:30:00Z", "2024-11-03T06:30:00Z"})
            EXPECT_EQ(zone.offsetFromUtc(utc(day)), offset) << name << " " << day;
    }
}

// Many instants in a row through one clock, across a clock change and back: each reads as
// atSalon reads it, whatever order they come in.
TEST(MarketTime, SalonClockAgreesWithAtSalonAcrossClockChanges)
{
    const QTimeZone paris("Europe/Paris");
    SalonClock clock(paris);
    // Pairs such as 00:59:59Z and 01:00:00Z straddle the 2024 Paris clock changes, and some
    // instants come back out of order.
    for (const char *instant :
         {"2024-03-31T00:59:59Z", "2024-03-31T01:00:00Z", "2024-07-01T12:00:00Z",
          "2024-10-27T00:59:59Z", "2024-10-27T01:00:00Z", "2024-03-30T23:30:00Z",
          "2024-12-31T23:30:00Z"}) {
        const QDateTime expected = atSalon(utc(instant), paris);
        const QDateTime read = clock.at(utc(instant));
        // QDateTime equality compares instants only. The separate date and time checks show the
        // wall-clock fields agree as well.
        EXPECT_EQ(read, expected) << instant;
        EXPECT_EQ(read.date(), expected.date()) << instant;
        EXPECT_EQ(read.time(), expected.time()) << instant;
    }
}

} // namespace
