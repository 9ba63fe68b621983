// The figures of past and coming periods on hand-made rows: each case names the figures it is
// about; every other figure is checked by the empty-period cases.
#include "shared_lib/stats/PeriodStats.h"

#include "shared_lib/constants/StatsKeys.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/shared_lib/stats/StatsRows.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace brisq::shared;
using namespace brisq::shared::stats;
using brisq::test::appointmentAt;
using brisq::test::kSalonZone;

namespace {

// The status is confirmed unless columns name another.
QVariantMap visit(const char *salonWallClock, QVariantMap columns = {})
{
    if (!columns.contains("status"))
        columns.insert("status", "confirmed");
    return appointmentAt(salonWallClock, columns);
}

// The given status always replaces any status in columns.
QVariantMap withStatus(const char *status, const char *salonWallClock, QVariantMap columns = {})
{
    columns.insert("status", status);
    return appointmentAt(salonWallClock, columns);
}

// The locale comes from a language code, Spanish by default, which decides the weekday names in
// the figures.
PeriodRows periodOf(QVariantList appointments, const char *language = "es")
{
    PeriodRows rows;
    rows.appointments = std::move(appointments);
    rows.zone = kSalonZone;
    rows.locale = QLocale(QString::fromLatin1(language));
    return rows;
}

// Each expected figure, with its type: integers stay integers and amounts reals.
void expectFigures(const QVariantMap &actual, const QVariantMap &expected)
{
    // Only the listed keys are checked. The type is compared too, so an int 0 fails against 0.0,
    // reals match within 1e-9, and SCOPED_TRACE names the failing key. A missing key ends the
    // check there through ASSERT_TRUE.
    for (auto figure = expected.constBegin(); figure != expected.constEnd(); ++figure) {
        SCOPED_TRACE(figure.key().toStdString());
        ASSERT_TRUE(actual.contains(figure.key()));
        const QVariant value = actual.value(figure.key());
        EXPECT_EQ(value.typeId(), figure.value().typeId());
        if (figure.value().typeId() == QMetaType::Double)
            EXPECT_NEAR(value.toDouble(), figure.value().toDouble(), 1e-9);
        else
            EXPECT_EQ(value, figure.value());
    }
}

// QVariantMap keys come out sorted, so the expected names are sorted before the comparison. Any
// extra or missing key fails.
template <size_t N>
void expectExactly(const QVariantMap &actual, const std::array<QLatin1StringView, N> &keys)
{
    QStringList expected;
    for (QLatin1StringView key : keys)
        expected.append(key);
    expected.sort();
    EXPECT_EQ(actual.keys(), expected);
}

// rows is the period given to the stats, and expected holds only the figures this case is about.
struct StatsCase {
    std::string name;
    PeriodRows rows;
    QVariantMap expected;
};

class PastStats : public ::testing::TestWithParam<StatsCase> {};
class FutureStats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(PastStats, Figures)
{
    expectFigures(pastStatsOf(GetParam().rows), GetParam().expected);
}

TEST_P(FutureStats, Figures)
{
    expectFigures(futureStatsOf(GetParam().rows), GetParam().expected);
}

// Every past figure of a period with no rows. Names of the top service, hour and weekday fall back
// to "—", and revenueByDay is an empty map.
const QVariantMap kEmptyPast{{"appointmentCount", 0},
                             {"panierMoyen", 0.0},
                             {"revenue", 0.0},
                             {"promoSavings", 0.0},
                             {"loyaltySavings", 0.0},
                             {"loyaltyAppointmentCount", 0},
                             {"loyaltyRewardsClaimed", 0},
                             {"loyaltyDiscountCount", 0},
                             {"loyaltyFreeServiceCount", 0},
                             {"loyaltyFreeServiceValue", 0.0},
                             {"uniqueClients", 0},
                             {"topService", "—"},
                             {"tauxAnnulation", 0.0},
                             {"cancelledByClient", 0},
                             {"cancelledByPro", 0},
                             {"cancelledPrepaymentNotSubmitted", 0},
                             {"cancelledPrepaymentRejected", 0},
                             {"noShowCount", 0},
                             {"tauxNoShow", 0.0},
                             {"heureLaPlusReservee", "—"},
                             {"jourLePlusReserve", "—"},
                             {"rating", 0.0},
                             {"tauxOccupation", 0.0},
                             {"revenueByDay", QVariantMap()},
                             {"truncated", false}};

// Every coming-period figure of an empty period, with the same "—" fallbacks.
const QVariantMap kEmptyFuture{
    {"appointmentCount", 0},   {"panierMoyen", 0.0},         {"projectedRevenue", 0.0},
    {"promoSavings", 0.0},     {"loyaltyRewardsCount", 0},   {"uniqueClients", 0},
    {"topFutureService", "—"}, {"heureLaPlusReservee", "—"}, {"jourLePlusReserve", "—"},
    {"tauxOccupation", 0.0},   {"tauxAnnulation", 0.0},      {"cancelledCount", 0},
    {"truncated", false}};

TEST(PeriodStatsKeys, EmptyPeriodsHoldEveryKeyAtZero)
{
    // The 540 open minutes check that the occupation stays at 0.0 when nothing is booked.
    PeriodRows empty = periodOf({});
    empty.availableMinutes = 540;
    const QVariantMap past = pastStatsOf(empty);
    expectExactly(past, pastKeys);
    expectFigures(past, kEmptyPast);
    const QVariantMap future = futureStatsOf(empty);
    expectExactly(future, futureKeys);
    expectFigures(future, kEmptyFuture);
}

PeriodRows withAvailable(PeriodRows rows, int minutes, GroupServiceConfig groups = {})
{
    rows.availableMinutes = minutes;
    rows.groups = std::move(groups);
    return rows;
}

PeriodRows withReviews(PeriodRows rows, QVariantList reviews)
{
    rows.reviews = std::move(reviews);
    return rows;
}

// One cancelled row at 10:00 on Monday for each reason; an invalid QVariant leaves the reason
// null.
QVariantList cancelledFor(const QVariantList &reasons)
{
    QVariantList rows;
    for (const QVariant &reason : reasons)
        rows.append(withStatus("cancelled", "2030-01-07T10:00", {{"cancel_reason", reason}}));
    return rows;
}

// Row i has services[i] at hours[i] on Monday, so hours needs at least as many entries as
// services.
QVariantList alternating(const QStringList &services, const QStringList &hours)
{
    QVariantList rows;
    for (qsizetype i = 0; i < services.size(); ++i)
        rows.append(visit(qPrintable("2030-01-07T" + hours[i]), {{"service_name", services[i]}}));
    return rows;
}

// Cancellation reasons: pro, prepayment_not_submitted and prepayment_rejected each have their own
// count, while client, a null reason and the unknown "weather" all count as the client's (3). The
// rate is 6 cancelled of 8 = 75.
INSTANTIATE_TEST_SUITE_P(
    Periods, PastStats,
    ::testing::Values(
        StatsCase{"OnlyCancelled",
                  periodOf(cancelledFor({"pro", QVariant()})),
                  {{"tauxAnnulation", 100.0},
                   {"panierMoyen", 0.0},
                   {"appointmentCount", 0},
                   {"cancelledByPro", 1},
                   {"cancelledByClient", 1},
                   {"tauxNoShow", 0.0}}},
        StatsCase{"CancelReasons",
                  periodOf(cancelledFor({"prepayment_not_submitted", "prepayment_rejected", "pro",
                                         "client", QVariant(), "weather"}) +
                           QVariantList{visit("2030-01-07T09:00"), visit("2030-01-07T11:00")}),
                  {{"cancelledPrepaymentNotSubmitted", 1},
                   {"cancelledPrepaymentRejected", 1},
                   {"cancelledByPro", 1},
                   {"cancelledByClient", 3},
                   {"tauxAnnulation", 75.0}}},
        StatsCase{
            "NoShowDepositIsRevenueNotAVisit",
            periodOf({visit("2030-01-07T10:00", {{"price", 5000}}),
                      withStatus("no_show", "2030-01-08T11:00",
                                 {{"prepayment_status", "confirmed"}, {"prepayment_amount", 2000}}),
                      withStatus("no_show", "2030-01-08T12:00",
                                 {{"prepayment_status", "submitted"},
                                  {"prepayment_amount", 3000}})}),
            {{"appointmentCount", 1},
             {"revenue", 7000.0},
             {"panierMoyen", 7000.0},
             {"noShowCount", 2},
             {"tauxNoShow", 200.0 / 3},
             {"revenueByDay", QVariantMap{{"2030-01-07", 5000.0}, {"2030-01-08", 2000.0}}}}},
        StatsCase{
            "PromoAndLoyaltySavings",
            periodOf({visit("2030-01-07T09:00",
                            {{"discount_percent", 20}, {"original_price", 10000}, {"price", 8000}}),
                      visit("2030-01-07T10:00", {{"is_loyalty_reward", true},
                                                 {"original_price", 10000},
                                                 {"price", 8000}}),
                      // a discount counts whatever the sign of its saving
                      visit("2030-01-07T11:00",
                            {{"discount_percent", 10}, {"original_price", 7000}, {"price", 8000}}),
                      visit("2030-01-07T12:00", {{"original_price", 5000}, {"price", 4500}}),
                      visit("2030-01-07T13:00",
                            {{"discount_percent", 0.5}, {"original_price", 900}, {"price", 900}}),
                      visit("2030-01-07T14:00", {{"price", 300}})}),
            {{"promoSavings", 1500.0},
             {"loyaltySavings", 2000.0},
             {"loyaltyAppointmentCount", 1},
             {"revenue", 29700.0}}},
        StatsCase{"TieGoesToTheKeyFirstMetLast",
                  periodOf(alternating({"Coupe", "Couleur", "Coupe", "Couleur", "Coupe", "Couleur"},
                                       {"09:30", "14:00", "09:00", "14:10", "09:59", "14:59"})),
                  {{"topService", "Couleur"}, {"heureLaPlusReservee", "14h"}}},
        StatsCase{"MostCountedKeyWins",
                  periodOf(alternating({"Coupe", "Coupe", "Couleur"}, {"09:30", "09:45", "14:00"})),
                  {{"topService", "Coupe"}, {"heureLaPlusReservee", "9h"}}},
        StatsCase{"UnnamedServiceAndWeekdayInSpanish",
                  periodOf({visit("2030-01-09T08:05")}),
                  {{"topService", "Autre"},
                   {"heureLaPlusReservee", "8h"},
                   {"jourLePlusReserve", "miércoles"}}},
        StatsCase{"WeekdayInFrench",
                  periodOf({visit("2030-01-09T08:05")}, "fr"),
                  {{"jourLePlusReserve", "mercredi"}}},
        StatsCase{
            "RatingsOfVisitsWithAReview",
            withReviews(periodOf({visit("2030-01-07T09:00", {{"id", "a1"}, {"has_review", true}}),
                                  visit("2030-01-07T10:00", {{"id", "a2"}}),
                                  withStatus("no_show", "2030-01-07T11:00",
                                             {{"id", "a3"}, {"has_review", true}}),
                                  visit("2030-01-07T12:00", {{"id", "a4"}, {"has_review", true}}),
                                  visit("2030-01-07T13:00", {{"id", "a5"}, {"has_review", true}})}),
                        {QVariantMap{{"appointment_id", "a1"}, {"rating", 4}},
                         QVariantMap{{"appointment_id", "a1"}, {"rating", 5}},
                         QVariantMap{{"appointment_id", "a2"}, {"rating", 1}},
                         QVariantMap{{"appointment_id", "a3"}, {"rating", 1}},
                         QVariantMap{{"appointment_id", "a4"}}, QVariantMap{{"rating", 1}}}),
            {{"rating", 2.5}}},
        StatsCase{
            "CompletedIsAVisitPendingIsNot",
            withAvailable(
                periodOf({withStatus("completed", "2030-01-07T09:00",
                                     {{"price", 3000}, {"client_id", "c1"}, {"duration", 60}}),
                          withStatus("pending", "2030-01-07T10:00",
                                     {{"price", 9000}, {"client_id", "c2"}, {"duration", 60}}),
                          appointmentAt("2030-01-07T11:00", {{"price", 1000}, {"client_id", "c1"}}),
                          visit("2030-01-07T12:00", {{"client_id", ""}})}),
                120),
            {{"appointmentCount", 3},
             {"revenue", 4000.0},
             {"uniqueClients", 1},
             {"tauxOccupation", 100.0}}},
        // One person booked three times at once is overbooked: the rate passes 100 and says so.
        StatsCase{"OverbookedOccupationShows",
                  withAvailable(
                      periodOf({visit("2030-01-07T10:00", {{"duration", 60}}),
                                visit("2030-01-07T10:00", {{"duration", 60}}),
                                withStatus("no_show", "2030-01-07T10:00", {{"duration", 60}}),
                                withStatus("cancelled", "2030-01-07T11:00", {{"duration", 60}})}),
                      120),
                  {{"tauxOccupation", 150.0}}},
        StatsCase{
            "GroupSlotPartlyTaken",
            withAvailable(
                periodOf({visit("2030-01-07T10:00", {{"duration", 60}, {"service_id", "yoga"}}),
                          visit("2030-01-07T10:00", {{"duration", 60}, {"service_id", "yoga"}})}),
                60, {{"yoga", QVariantMap{{"id", "yoga"}, {"slot_capacity", 4}}}}),
            {{"tauxOccupation", 50.0}}},
        StatsCase{"NoOpenTimeNoOccupation",
                  withAvailable(periodOf({visit("2030-01-07T10:00")}), 0),
                  {{"tauxOccupation", 0.0}}},
        StatsCase{"RowsWithoutADateCountNowhere",
                  periodOf({QVariantMap{{"status", "confirmed"}, {"price", 100}},
                            QVariantMap{{"status", "cancelled"}},
                            QVariantMap{{"status", "confirmed"}, {"appointment_date", "soon"}}}),
                  {{"appointmentCount", 0}, {"revenue", 0.0}, {"tauxAnnulation", 0.0}}}),
    brisq::test::byName);

PeriodRows withClaims(QVariantList claims)
{
    PeriodRows rows = periodOf({});
    rows.loyaltyClaims = std::move(claims);
    return rows;
}

// Anything that is not free_service counts as a discount, the empty claim included. The
// free-service value sums only the prices given: 5000.
INSTANTIATE_TEST_SUITE_P(
    Claims, PastStats,
    ::testing::Values(StatsCase{
        "LoyaltyClaims",
        withClaims({QVariantMap{{"reward_type", "free_service"}, {"service_price", 5000}},
                    QVariantMap{{"reward_type", "free_service"}},
                    QVariantMap{{"reward_type", "discount"}, {"service_price", 700}},
                    QVariantMap{}}),
        {{"loyaltyRewardsClaimed", 4},
         {"loyaltyFreeServiceCount", 2},
         {"loyaltyDiscountCount", 2},
         {"loyaltyFreeServiceValue", 5000.0}}}),
    brisq::test::byName);

// Pending and confirmed rows are booked: 10000 over 2. Both cancellations count, the undated one
// too, giving 2 of 4 = 50. The cancelled prices stay out of the projected revenue.
INSTANTIATE_TEST_SUITE_P(
    Periods, FutureStats,
    ::testing::Values(
        StatsCase{"PendingIsBookedCancelledOnlyInTheRate",
                  periodOf({withStatus("pending", "2030-01-07T10:00", {{"price", 4000}}),
                            visit("2030-01-07T11:00", {{"price", 6000}}),
                            QVariantMap{{"status", "cancelled"}, {"price", 9000}},
                            withStatus("cancelled", "2030-01-07T12:00", {{"price", 9000}})}),
                  {{"appointmentCount", 2},
                   {"projectedRevenue", 10000.0},
                   {"panierMoyen", 5000.0},
                   {"tauxAnnulation", 50.0},
                   {"cancelledCount", 2}}},
        StatsCase{
            "EveryStatusButCancelledIsBooked",
            periodOf({withStatus("completed", "2030-01-07T10:00"),
                      withStatus("no_show", "2030-01-07T10:00"), appointmentAt("2030-01-07T10:00"),
                      withStatus("pending", "2030-01-07T10:00"),
                      QVariantMap{{"status", "pending"}}}),
            {{"appointmentCount", 4}, {"tauxAnnulation", 0.0}}},
        StatsCase{
            "SavingsLoyaltyClientsAndTies",
            periodOf({visit("2030-01-08T09:00", {{"service_name", "Coupe"},
                                                 {"client_id", "c1"},
                                                 {"is_loyalty_reward", true},
                                                 {"original_price", 500},
                                                 {"price", 0}}),
                      visit("2030-01-09T15:00", {{"client_id", "c2"},
                                                 {"discount_percent", 20},
                                                 {"original_price", 1000},
                                                 {"price", 800}}),
                      visit("2030-01-09T15:30", {{"service_name", "Coupe"}, {"client_id", "c1"}}),
                      visit("2030-01-08T09:00", {{"client_id", "c2"}})}),
            {{"promoSavings", 200.0},
             {"loyaltyRewardsCount", 1},
             {"uniqueClients", 2},
             {"topFutureService", "Autre"},
             {"heureLaPlusReservee", "15h"},
             {"jourLePlusReserve", "miércoles"}}},
        StatsCase{"GroupSlotPartlyTaken",
                  withAvailable(periodOf({withStatus("pending", "2030-01-07T10:00",
                                                     {{"duration", 60}, {"service_id", "yoga"}})}),
                                30, {{"yoga", QVariantMap{{"id", "yoga"}, {"slot_capacity", 4}}}}),
                  {{"tauxOccupation", 50.0}}}),
    brisq::test::byName);

// rows is how many identical visits the period gets, and truncated is the flag both stats must
// report.
struct CapCase {
    std::string name;
    int rows;
    bool truncated;
};

class RowCap : public ::testing::TestWithParam<CapCase> {};

// The flag is set once the row count reaches appointmentRowCap, and a count one below leaves it
// false, in both past and coming stats.
TEST_P(RowCap, ResultsThatReachTheCapAreTruncated)
{
    QVariantList rows;
    for (int i = 0; i < GetParam().rows; ++i)
        rows.append(visit("2030-01-07T10:00"));
    const PeriodRows period = periodOf(rows);
    EXPECT_EQ(pastStatsOf(period).value("truncated"), QVariant(GetParam().truncated));
    EXPECT_EQ(futureStatsOf(period).value("truncated"), QVariant(GetParam().truncated));
}

INSTANTIATE_TEST_SUITE_P(Rows, RowCap,
                         ::testing::Values(CapCase{"AtTheCap", appointmentRowCap, true},
                                           CapCase{"BelowTheCap", appointmentRowCap - 1, false}),
                         brisq::test::byName);

// Hours, weekdays and days are the salon's whatever the machine's zone: 23:30 on a Monday in
// Costa Rica is Tuesday afternoon in Tokyo and Tuesday 05:30 in UTC.
TEST(PeriodStatsClock, HourWeekdayAndDayAreTheSalons)
{
    // ScopedMachineZone is built with Asia/Tokyo for the whole test. The figures must still read
    // 23h and Monday, and the 100 must land on 2030-01-07.
    const brisq::test::ScopedMachineZone tokyo("Asia/Tokyo");
    const PeriodRows rows = periodOf({visit("2030-01-07T23:30", {{"price", 100}})});
    expectFigures(pastStatsOf(rows), {{"heureLaPlusReservee", "23h"},
                                      {"jourLePlusReserve", "lunes"},
                                      {"revenueByDay", QVariantMap{{"2030-01-07", 100.0}}}});
    expectFigures(futureStatsOf(rows),
                  {{"heureLaPlusReservee", "23h"}, {"jourLePlusReserve", "lunes"}});
}

} // namespace
