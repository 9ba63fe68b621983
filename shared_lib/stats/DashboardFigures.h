#pragma once

// The figures the activity dashboard's cards show, read from one mode's statistics map
// (StatsService): absent numbers read 0, absent texts "—", and the loyalty count falls back
// from the results' key to the forecast's.
#include "shared_lib/stats/DashboardPeriods.h"

#include <QString>
#include <QVariantMap>

namespace brisq::shared::stats {

struct DashboardFigures {
    double revenue = 0; // "revenue", or "projectedRevenue" in a forecast
    int appointments = 0;
    double basket = 0;
    double promo = 0;
    int clients = 0;
    double occupation = 0;
    double cancellationRate = 0;
    int cancellations = 0;
    int noShows = 0;
    double noShowRate = 0;
    int loyaltyRewards = 0;
    int loyaltyDiscounts = 0;
    int loyaltyFreeServices = 0;
    QString topService;
    QString topHour;
    QString topDay;
    bool truncated = false; // only when the map says exactly true
};

DashboardFigures dashboardFiguresOf(const QVariantMap &figures, DashboardMode mode);

} // namespace brisq::shared::stats
