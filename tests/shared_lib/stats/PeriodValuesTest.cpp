// The dashboard's figures and the detail screens that break them down rest on one definition:
// on the same rows, the detail's buckets add up to the card's revenue and its average basket is
// the card's, in results and in forecast periods.
#include "shared_lib/stats/DetailBuckets.h"
#include "shared_lib/stats/PeriodStats.h"
#include "shared_lib/stats/PeriodValues.h"

#include "shared_lib/constants/StatsKeys.h"
#include "tests/shared_lib/stats/StatsRows.h"

#include <gtest/gtest.h>

using namespace brisq::shared;
using namespace brisq::shared::stats;
using brisq::test::appointmentAt;
using brisq::test::kSalonZone;

namespace {

// Eight rows across one salon week. In results, the four visits bring 5000, 3000, 1000 and 0, and
// the no-show with a confirmed deposit adds 2000 without a basket. That gives 11000 over 4
// baskets. The pending appointment, the cancelled one and the no-show whose deposit is still
// pending bring nothing there.
const QVariantList kRows{
    appointmentAt("2030-01-07T09:00", {{"status", "confirmed"}, {"price", 5000}}),
    appointmentAt("2030-01-07T10:00", {{"status", "completed"}, {"price", 3000}}),
    appointmentAt("2030-01-08T10:00", {{"price", 1000}}), // no status: a visit
    appointmentAt("2030-01-08T11:00", {{"status", "confirmed"}}), // no price: lowers the average
    appointmentAt("2030-01-09T09:00", {{"status", "no_show"},
                                       {"prepayment_status", "confirmed"},
                                       {"prepayment_amount", 2000}}),
    appointmentAt("2030-01-09T10:00", {{"status", "no_show"},
                                       {"prepayment_status", "pending"},
                                       {"prepayment_amount", 2000}}),
    appointmentAt("2030-01-10T10:00", {{"status", "pending"}, {"price", 4000}}),
    appointmentAt("2030-01-11T10:00", {{"status", "cancelled"}, {"price", 7000}})};

// Running sums over the detail's buckets: revenue in the rows' price units, and how many
// appointments count toward the average basket.
struct Totals {
    double revenue = 0;
    int baskets = 0;
};

// Values the shared rows for one period kind on the salon's clock, splits them into day buckets
// and adds the buckets back up. If bucketing dropped or doubled a row, the sums would drift from
// the card.
Totals detailTotals(PeriodKind kind)
{
    Totals totals;
    const QList<ValuedAppointment> valued = valuedAppointmentsOf(kRows, kind, kSalonZone);
    for (const DetailBucket &bucket : detailBucketsOf(valued, DetailUnit::Day)) {
        totals.revenue += bucket.revenue;
        totals.baskets += bucket.baskets;
    }
    return totals;
}

// Hands the card the same rows and zone the detail uses, so both sides read identical input.
PeriodRows periodRows()
{
    PeriodRows rows;
    rows.appointments = kRows;
    rows.zone = kSalonZone;
    return rows;
}

TEST(PeriodValues, ResultsDetailShowsTheCardsRevenueAndAverage)
{
    const QVariantMap card = pastStatsOf(periodRows());
    const Totals detail = detailTotals(PeriodKind::Results);
    EXPECT_DOUBLE_EQ(detail.revenue, card.value(key::revenue).toDouble());
    EXPECT_EQ(detail.baskets, card.value(key::appointmentCount).toInt());
    // The average is rebuilt from the detail's own totals, so a card that divided by a different
    // count would fail here even with matching revenue.
    EXPECT_DOUBLE_EQ(averageBasket(detail.revenue, detail.baskets),
                     card.value(key::panierMoyen).toDouble());
    // 5000 + 3000 + 1000 + 0 visits and a kept deposit of 2000, over four visits.
    EXPECT_DOUBLE_EQ(card.value(key::panierMoyen).toDouble(), 11000.0 / 4);
}

// Forecast values rows differently: a pending appointment counts at its price, a no-show counts as
// a basket worth 0 and a cancellation is left out. The card's projected revenue must still equal
// the detail's sum.
TEST(PeriodValues, ForecastDetailShowsTheCardsRevenueAndAverage)
{
    const QVariantMap card = futureStatsOf(periodRows());
    const Totals detail = detailTotals(PeriodKind::Forecast);
    EXPECT_DOUBLE_EQ(detail.revenue, card.value(key::projectedRevenue).toDouble());
    EXPECT_EQ(detail.baskets, card.value(key::appointmentCount).toInt());
    EXPECT_DOUBLE_EQ(averageBasket(detail.revenue, detail.baskets),
                     card.value(key::panierMoyen).toDouble());
}

TEST(PeriodValues, WhatEachAppointmentBrings)
{
    struct Case {
        const char *name;
        QVariantMap row;
        PeriodKind kind;
        // std::nullopt means the row adds neither revenue nor a basket; a value's basket flag says
        // whether it counts in the average's divisor.
        std::optional<AppointmentValue> value;
    };
    const QVariantMap keptDeposit{
        {"status", "no_show"}, {"prepayment_status", "confirmed"}, {"prepayment_amount", 2000}};
    // A confirmed deposit of 0 brings nothing at all, rather than a value of 0 without a basket.
    const QVariantMap zeroDeposit{
        {"status", "no_show"}, {"prepayment_status", "confirmed"}, {"prepayment_amount", 0}};
    for (const Case &c : {
             Case{"Visit", {{"status", "confirmed"}, {"price", 10}}, PeriodKind::Results,
                  AppointmentValue{10, true}},
             Case{"KeptDeposit", keptDeposit, PeriodKind::Results, AppointmentValue{2000, false}},
             Case{"ZeroDeposit", zeroDeposit, PeriodKind::Results, std::nullopt},
             Case{"PendingInResults", {{"status", "pending"}, {"price", 10}}, PeriodKind::Results,
                  std::nullopt},
             Case{"PendingInForecast", {{"status", "pending"}, {"price", 10}},
                  PeriodKind::Forecast, AppointmentValue{10, true}},
             Case{"NoShowInForecast", keptDeposit, PeriodKind::Forecast,
                  AppointmentValue{0, true}},
             Case{"CancelledInForecast", {{"status", "cancelled"}, {"price", 10}},
                  PeriodKind::Forecast, std::nullopt},
         }) {
        // Tags any failure below with the case's name, since all cases share one loop.
        SCOPED_TRACE(c.name);
        const std::optional<AppointmentValue> value = appointmentValueOf(c.row, c.kind);
        // ASSERT ends the whole test on a mismatch, which also keeps the dereference of c.value
        // below from touching an empty optional.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(value->revenue, c.value->revenue);
            EXPECT_EQ(value->basket, c.value->basket);
        }
    }
}

} // namespace
