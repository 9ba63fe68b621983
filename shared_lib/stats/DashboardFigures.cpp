/*
 * Flattens one mode's statistics map into the values the dashboard cards read. Each field is read
 * by key through QVariant's conversions, so a missing or unconvertible number reads 0. The mode
 * only decides which revenue and top-service keys are read and how cancellations are totalled,
 * through cancellationsOf.
 */
#include "shared_lib/stats/DashboardFigures.h"

#include "shared_lib/constants/StatsKeys.h"

namespace brisq::shared::stats {

namespace {

QString textOf(const QVariantMap &figures, QLatin1StringView key)
{
    // An absent key and an empty string both become noBusiest.
    const QString text = figures.value(key).toString();
    return text.isEmpty() ? noBusiest.toString() : text;
}

} // namespace

DashboardFigures dashboardFiguresOf(const QVariantMap &figures, DashboardMode mode)
{
    const bool results = mode == DashboardMode::Results;
    DashboardFigures f;
    f.revenue = figures.value(results ? key::revenue : key::projectedRevenue).toDouble();
    f.appointments = figures.value(key::appointmentCount).toInt();
    f.basket = figures.value(key::panierMoyen).toDouble();
    f.promo = figures.value(key::promoSavings).toDouble();
    f.clients = figures.value(key::uniqueClients).toInt();
    f.occupation = figures.value(key::tauxOccupation).toDouble();
    f.cancellationRate = figures.value(key::tauxAnnulation).toDouble();
    f.cancellations = cancellationsOf(figures, mode);
    f.noShows = figures.value(key::noShowCount).toInt();
    f.noShowRate = figures.value(key::tauxNoShow).toDouble();
    // The contains test keeps a present loyaltyAppointmentCount of 0 as 0. Only an absent key
    // falls back to loyaltyRewardsCount.
    f.loyaltyRewards = figures.contains(key::loyaltyAppointmentCount)
                           ? figures.value(key::loyaltyAppointmentCount).toInt()
                           : figures.value(key::loyaltyRewardsCount).toInt();
    f.loyaltyDiscounts = figures.value(key::loyaltyDiscountCount).toInt();
    f.loyaltyFreeServices = figures.value(key::loyaltyFreeServiceCount).toInt();
    f.topService = textOf(figures, results ? key::topService : key::topFutureService);
    f.topHour = textOf(figures, key::heureLaPlusReservee);
    f.topDay = textOf(figures, key::jourLePlusReserve);
    const QVariant truncated = figures.value(key::truncated);
    // Only a real boolean true counts. A string "true" or the number 1, which toBool would accept,
    // leaves truncated false.
    f.truncated = truncated.typeId() == QMetaType::Bool && truncated.toBool();
    return f;
}

} // namespace brisq::shared::stats
