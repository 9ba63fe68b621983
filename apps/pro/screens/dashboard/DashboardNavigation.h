#pragma once

// Where the activity dashboard's cards lead: each opens its destination from the context, for
// the dashboard's period, salon, staff argument and mode.
#include "apps/pro/navigation/Destination.h"
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QString>

class QWidget;

namespace brisq::app::dashboard {

struct DashboardTarget {
    shared::DateTimeRange period;
    shared::RoleInfo viewer;   // the salon is viewer.ownerId
    QString employeeId;        // the staff argument (empty: the whole salon)
    bool forecast = false;
};

void openRevenue(QWidget *context, const DashboardTarget &target);
void openBasket(QWidget *context, const DashboardTarget &target);
void openPromoAppointments(QWidget *context, const DashboardTarget &target);
void openAppointments(QWidget *context, const DashboardTarget &target);
void openLoyaltyAppointments(QWidget *context, const DashboardTarget &target);
void openCancelled(QWidget *context, const DashboardTarget &target);
void openNoShows(QWidget *context, const DashboardTarget &target);
void openOccupation(QWidget *context, const DashboardTarget &target);
void openClients(QWidget *context, const DashboardTarget &target);
// ranking: BusiestDays, BusiestHours or TopServices.
void openRanking(QWidget *context, const DashboardTarget &target, to::StatsFigure ranking);

} // namespace brisq::app::dashboard
