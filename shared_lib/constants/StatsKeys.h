#pragma once

// The keys of the statistics maps (StatsService), the contract between the statistics and the
// screens that show them, and the texts the maps hold in place of a missing value.
#include <QChar>
#include <QLatin1StringView>
#include <QStringView>

#include <array>

namespace brisq::shared::stats {

namespace key {
// both periods
inline constexpr QLatin1StringView appointmentCount{"appointmentCount"};
inline constexpr QLatin1StringView panierMoyen{"panierMoyen"};
inline constexpr QLatin1StringView promoSavings{"promoSavings"};
inline constexpr QLatin1StringView uniqueClients{"uniqueClients"};
inline constexpr QLatin1StringView heureLaPlusReservee{"heureLaPlusReservee"};
inline constexpr QLatin1StringView jourLePlusReserve{"jourLePlusReserve"};
inline constexpr QLatin1StringView tauxOccupation{"tauxOccupation"};
inline constexpr QLatin1StringView tauxAnnulation{"tauxAnnulation"};
inline constexpr QLatin1StringView truncated{"truncated"};
// results period
inline constexpr QLatin1StringView revenue{"revenue"};
inline constexpr QLatin1StringView loyaltySavings{"loyaltySavings"};
inline constexpr QLatin1StringView loyaltyAppointmentCount{"loyaltyAppointmentCount"};
inline constexpr QLatin1StringView loyaltyRewardsClaimed{"loyaltyRewardsClaimed"};
inline constexpr QLatin1StringView loyaltyDiscountCount{"loyaltyDiscountCount"};
inline constexpr QLatin1StringView loyaltyFreeServiceCount{"loyaltyFreeServiceCount"};
inline constexpr QLatin1StringView loyaltyFreeServiceValue{"loyaltyFreeServiceValue"};
inline constexpr QLatin1StringView topService{"topService"};
inline constexpr QLatin1StringView cancelledByClient{"cancelledByClient"};
inline constexpr QLatin1StringView cancelledByPro{"cancelledByPro"};
inline constexpr QLatin1StringView cancelledPrepaymentNotSubmitted{
    "cancelledPrepaymentNotSubmitted"};
inline constexpr QLatin1StringView cancelledPrepaymentRejected{"cancelledPrepaymentRejected"};
inline constexpr QLatin1StringView noShowCount{"noShowCount"};
inline constexpr QLatin1StringView tauxNoShow{"tauxNoShow"};
inline constexpr QLatin1StringView rating{"rating"};
inline constexpr QLatin1StringView revenueByDay{"revenueByDay"};
// forecast period
inline constexpr QLatin1StringView projectedRevenue{"projectedRevenue"};
inline constexpr QLatin1StringView loyaltyRewardsCount{"loyaltyRewardsCount"};
inline constexpr QLatin1StringView topFutureService{"topFutureService"};
// The cancelled appointments of the period, beside their rate, so a forecast can show the count.
inline constexpr QLatin1StringView cancelledCount{"cancelledCount"};
} // namespace key

// Every key of a results map, in the order readers list them.
inline constexpr std::array<QLatin1StringView, 25> pastKeys{key::appointmentCount,
                                                            key::panierMoyen,
                                                            key::revenue,
                                                            key::promoSavings,
                                                            key::loyaltySavings,
                                                            key::loyaltyAppointmentCount,
                                                            key::loyaltyRewardsClaimed,
                                                            key::loyaltyDiscountCount,
                                                            key::loyaltyFreeServiceCount,
                                                            key::loyaltyFreeServiceValue,
                                                            key::uniqueClients,
                                                            key::topService,
                                                            key::tauxAnnulation,
                                                            key::cancelledByClient,
                                                            key::cancelledByPro,
                                                            key::cancelledPrepaymentNotSubmitted,
                                                            key::cancelledPrepaymentRejected,
                                                            key::noShowCount,
                                                            key::tauxNoShow,
                                                            key::heureLaPlusReservee,
                                                            key::jourLePlusReserve,
                                                            key::rating,
                                                            key::tauxOccupation,
                                                            key::revenueByDay,
                                                            key::truncated};

// Every key of a forecast map, in the order readers list them.
inline constexpr std::array<QLatin1StringView, 13> futureKeys{
    key::appointmentCount,    key::panierMoyen,    key::projectedRevenue, key::promoSavings,
    key::loyaltyRewardsCount, key::uniqueClients,  key::topFutureService, key::heureLaPlusReservee,
    key::jourLePlusReserve,   key::tauxOccupation, key::tauxAnnulation,   key::cancelledCount,
    key::truncated};

// The busiest service, hour or weekday of a period without any.
inline constexpr QStringView noBusiest{u"—"};
// The service name of an appointment that has none.
inline constexpr QStringView unnamedService{u"Autre"};
// A busiest hour reads as the hour number and this suffix ("9h", "14h").
inline constexpr QChar hourSuffix{u'h'};

// Staff filter values of the statistics besides a staff member's id (empty: the whole salon).
namespace staff {
inline constexpr QLatin1StringView all{"all"}; // the whole salon
inline constexpr QLatin1StringView me{"me"};   // the signed-in user
} // namespace staff

// The appointment reads stop at this many rows; a result that reached it is marked truncated.
inline constexpr int appointmentRowCap = 3000;

} // namespace brisq::shared::stats
