#include "platform/plugins/timezones/SystemTimeZones.h"

#include <gtest/gtest.h>

using brisq::platform::SystemTimeZones;

TEST(SystemTimeZones, TheMachineZoneOrTheFallback)
{
    const struct {
        QByteArray machine;
        QByteArray expected;
    } cases[] = {
        {"Africa/Abidjan", "Africa/Abidjan"},
        {"Europe/Paris", "Europe/Paris"},
        {"", "America/Costa_Rica"},
        {"   ", "America/Costa_Rica"},
        {"Mars/Olympus_Mons", "America/Costa_Rica"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.machine.toStdString());
        SystemTimeZones zones([&] { return c.machine; });
        EXPECT_EQ(zones.localZoneId(), c.expected);
        EXPECT_TRUE(zones.localZone().isValid());
    }
}

TEST(SystemTimeZones, LooksZonesUpInTheDatabase)
{
    SystemTimeZones zones;
    EXPECT_TRUE(zones.zone("America/Costa_Rica").isValid());
    EXPECT_EQ(zones.zone("America/Costa_Rica").offsetFromUtc(QDateTime::currentDateTimeUtc()),
              -6 * 3600);
    EXPECT_FALSE(zones.zone("Nowhere/Town").isValid());
    EXPECT_FALSE(zones.zone("").isValid());
    EXPECT_TRUE(zones.localZone().isValid());
}
