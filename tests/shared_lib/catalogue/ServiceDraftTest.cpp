#include "shared_lib/catalogue/ServiceDraft.h"
#include "shared_lib/catalogue/ServiceWrite.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

QVariantMap legacy(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2030-03-04T10:00:00Z"), Qt::ISODate);

} // namespace

// A stored service opens with the form's defaults where it has no value, and its percentage
// and restriction read as the form shows them.
TEST(ServiceDraft, OpensAStoredServiceWithTheFormsDefaults)
{
    const ServiceDraft none = serviceDraftOf(legacy(R"({"id": "s1", "name": "Coupe"})"));
    EXPECT_EQ(none.hours, 0);
    EXPECT_EQ(none.minutes, 30); // no duration: 30 minutes
    EXPECT_TRUE(none.refundable);
    EXPECT_EQ(none.prepaymentDeadline, QStringLiteral("48"));
    EXPECT_FALSE(none.restricted);
    EXPECT_EQ(ServiceDraft().durationMinutes(), 30); // a new service starts at a valid length

    const ServiceDraft stored = serviceDraftOf(legacy(R"({
        "id": "s2", "proId": "owner-1", "name": "Soin", "price": 12.5, "duration": 95,
        "service_group": "Soins", "serviceGroup": "ignored", "bufferTime": 10,
        "prepaymentPercent": 5, "prepaymentRefundable": null, "expandedDays": ["monday"],
        "customHours": {"monday": {"open": "10:00", "close": "12:00"}},
        "hasQuantityLimit": true, "lowStockThreshold": 2,
        "slotCapacityOverrides": {"10:00": 3}})"));
    EXPECT_EQ(stored.ownerId, QStringLiteral("owner-1"));
    EXPECT_EQ(stored.price, QStringLiteral("12.5"));
    EXPECT_EQ(stored.hours, 1);
    EXPECT_EQ(stored.minutes, 35);
    EXPECT_EQ(stored.group, QStringLiteral("Soins"));
    EXPECT_TRUE(stored.hasBuffer);
    EXPECT_EQ(stored.bufferMinutes, 10);
    EXPECT_EQ(stored.prepaymentPercent, 10); // held to 10…100
    EXPECT_TRUE(stored.refundable);          // null reads as refundable
    EXPECT_TRUE(stored.restricted);          // no flag, a weekday stored
    EXPECT_EQ(stored.dayHours.value("monday"), (DayHours{"10:00", "12:00"}));
    EXPECT_TRUE(stored.lowStockEnabled);
    EXPECT_EQ(stored.capacityOverrides.value("10:00"), 3);
    EXPECT_EQ(serviceDraftOf(legacy(R"({"prepaymentPercent": 150})")).prepaymentPercent, 100);
    EXPECT_FALSE(
        serviceDraftOf(legacy(R"({"availabilityRestricted": false, "expandedDays": ["monday"]})"))
            .restricted);
}

// Group booking excludes multi-session and the quantity limit both ways; the threshold
// follows a lowered maximum of bookings but not lowered places; the restriction switched off
// forgets its days and hours.
TEST(ServiceDraft, SwitchesKeepTheirRules)
{
    ServiceDraft d;
    d.setMultiSession(true);
    d.setQuantityLimit(true);
    d.setGroupBooking(true);
    EXPECT_FALSE(d.multiSession);
    EXPECT_FALSE(d.quantityLimit);
    d.setQuantityLimit(true);
    EXPECT_FALSE(d.groupBooking);
    d.setGroupBooking(true);
    d.setMultiSession(true);
    EXPECT_FALSE(d.groupBooking);

    ServiceDraft q;
    q.setQuantityLimit(true);
    q.setMaxBookings(5);
    q.lowStockThreshold = 3;
    q.setMaxBookings(2);
    EXPECT_EQ(q.lowStockThreshold, 2);
    q.setMaxBookings(0);
    EXPECT_EQ(q.maxBookings, 1);

    ServiceDraft g;
    g.setGroupBooking(true);
    g.slotCapacity = 5;
    g.lowStockThreshold = 4;
    g.slotCapacity = 3;
    EXPECT_EQ(g.lowStockThreshold, 4);
    g.addCapacityHour("10:00");
    g.capacityOverrides["10:00"] = 9;
    g.addCapacityHour("10:00");
    EXPECT_EQ(g.capacityOverrides, (QMap<QString, int>{{"10:00", 3}}));

    ServiceDraft w;
    w.setRestricted(true);
    w.toggleWeekday("monday");
    w.setDayHoursEnabled("monday", true);
    EXPECT_EQ(w.dayHours.value("monday"), (DayHours{"09:00", "18:00"}));
    w.setRestricted(false);
    w.setRestricted(true);
    EXPECT_TRUE(w.weekdays.isEmpty());
    EXPECT_TRUE(w.dayHours.isEmpty());
}

// A new service with a name, a fixed price typed with a decimal comma and a duration writes
// every "always" column with its default, and no detail of a switch that is off.
TEST(ServiceRow, AMinimalServiceWritesEveryAlwaysColumn)
{
    ServiceDraft d;
    d.name = QStringLiteral("  Coupe ");
    d.price = QStringLiteral("12,50");
    d.minutes = 5;
    const QVariantMap row = serviceRowOf(d, kNow);
    EXPECT_EQ(row.value("name"), "Coupe");
    EXPECT_EQ(row.value("price").toDouble(), 12.5);
    EXPECT_EQ(row.value("price_type"), "fixed");
    EXPECT_EQ(row.value("duration"), 5);
    EXPECT_EQ(row.value("buffer_time"), 0);
    EXPECT_EQ(row.value("total_duration"), 5);
    EXPECT_TRUE(row.contains("service_group"));
    EXPECT_TRUE(row.value("service_group").isNull());
    EXPECT_TRUE(row.value("questionnaire").toList().isEmpty());
    EXPECT_TRUE(row.value("expanded_days").toList().isEmpty());
    EXPECT_TRUE(row.value("custom_hours").toMap().isEmpty());
    EXPECT_TRUE(row.value("slots_per_day").toMap().isEmpty());
    EXPECT_TRUE(row.value("custom_dates").toList().isEmpty());
    EXPECT_EQ(row.value("promotion_discount_percent"), 10); // empty field: 10
    EXPECT_EQ(row.value("prepayment_enabled"), false);
    EXPECT_EQ(row.value("updated_at"), "2030-03-04T10:00:00.000Z");
    for (const char *absent : {"price_min", "price_max", "prepayment_type", "sinpe_phone",
                               "session_count", "max_bookings", "low_stock_threshold",
                               "slot_capacity", "slot_capacity_overrides", "promotion_valid_until",
                               "pro_id", "employee_id", "created_by", "sort_order", "id"})
        EXPECT_FALSE(row.contains(absent)) << absent;
}

// A range writes its bounds and its maximum as the price; a "from" amount is also the minimum.
TEST(ServiceRow, PricesFollowTheirType)
{
    ServiceDraft d;
    d.priceType = QStringLiteral("range");
    d.priceMin = QStringLiteral("100");
    d.priceMax = QStringLiteral("1 500");
    QVariantMap row = serviceRowOf(d, kNow);
    EXPECT_EQ(row.value("price").toDouble(), 1500);
    EXPECT_EQ(row.value("price_min").toDouble(), 100);
    EXPECT_EQ(row.value("price_max").toDouble(), 1500);
    d.priceType = QStringLiteral("from");
    d.price = QStringLiteral("80");
    row = serviceRowOf(d, kNow);
    EXPECT_EQ(row.value("price").toDouble(), 80);
    EXPECT_EQ(row.value("price_min").toDouble(), 80);
    EXPECT_FALSE(row.contains("price_max"));
}

// Each switch adds its details only while it is on; the threshold goes with the quantity
// limit (null without the low-stock switch) or with group booking.
TEST(ServiceRow, SwitchesAddTheirDetails)
{
    ServiceDraft d;
    d.prepaymentEnabled = true;
    d.prepaymentType = QStringLiteral("percentage");
    d.prepaymentPercent = 35;
    d.prepaymentDeadline = QStringLiteral("x");
    d.sinpePhone = QStringLiteral(" 8888-8888 ");
    d.setQuantityLimit(true);
    d.setMaxBookings(4);
    d.setRestricted(true);
    d.toggleWeekday("friday");
    d.toggleWeekday("monday");
    d.setDayHoursEnabled("monday", true);
    d.setDayHoursEnabled("sunday", true); // hours of a day not selected are not written
    d.customDates = {QDateTime::fromString("2030-01-01T09:00:00+02:00", Qt::ISODate)};
    QVariantMap row = serviceRowOf(d, kNow);
    EXPECT_EQ(row.value("prepayment_percent").toDouble(), 35);
    EXPECT_FALSE(row.contains("prepayment_amount"));
    EXPECT_EQ(row.value("prepayment_deadline_value"), 48); // does not read: 48
    EXPECT_EQ(row.value("sinpe_phone"), "8888-8888");
    EXPECT_FALSE(row.contains("card_payment_link"));
    EXPECT_EQ(row.value("max_bookings"), 4);
    EXPECT_TRUE(row.contains("low_stock_threshold"));
    EXPECT_TRUE(row.value("low_stock_threshold").isNull());
    EXPECT_EQ(row.value("expanded_days").toStringList(), (QStringList{"friday", "monday"}));
    EXPECT_EQ(row.value("custom_hours").toMap().keys(), QStringList{"monday"});
    EXPECT_EQ(row.value("custom_dates").toList(), QVariantList{"2030-01-01T07:00:00.000Z"});

    d.setGroupBooking(true);
    d.lowStockThreshold = 2;
    d.addCapacityHour("10:00");
    row = serviceRowOf(d, kNow);
    EXPECT_EQ(row.value("has_quantity_limit"), false);
    EXPECT_FALSE(row.contains("max_bookings"));
    EXPECT_EQ(row.value("low_stock_threshold"), 2);
    EXPECT_EQ(row.value("slot_capacity"), 5);
    EXPECT_EQ(row.value("slot_capacity_overrides").toMap().value("10:00"), 5);
}

// The values the form only carries through come back as they were stored.
TEST(ServiceRow, CarriedValuesSurviveAnEdit)
{
    ServiceDraft d = serviceDraftOf(legacy(R"({"name": "Soin", "price": 10, "duration": 30,
        "slotsPerDay": {"monday": ["09:00", "10:00"]},
        "customDates": ["2030-05-01T08:00:00.000Z"]})"));
    d.name = QStringLiteral("Soin visage");
    const QVariantMap row = serviceRowOf(d, kNow);
    EXPECT_EQ(row.value("slots_per_day").toMap().value("monday").toStringList(),
              (QStringList{"09:00", "10:00"}));
    EXPECT_EQ(row.value("custom_dates").toList(), QVariantList{"2030-05-01T08:00:00.000Z"});
}
