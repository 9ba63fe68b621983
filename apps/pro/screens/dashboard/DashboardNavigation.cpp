/*
 * Turns a dashboard card's tap into a navigation destination, using the DashboardTarget's period,
 * viewer, employee filter and forecast flag. Figure details go through openStatsDetail, which
 * packs these fields into a StatsPeriod. Appointment lists start from periodList and then set at
 * most one filter flag. The cancelled and new-client screens are built directly, and the cancelled
 * one takes no forecast flag.
 */
#include "apps/pro/screens/dashboard/DashboardNavigation.h"

#include "apps/pro/navigation/Navigation.h"

namespace brisq::app::dashboard {

namespace {

void openStatsDetail(QWidget *context, const DashboardTarget &target, to::StatsFigure figure)
{
    // Of the viewer, only the owner id is passed on.
    const to::StatsPeriod period{target.period, target.viewer.ownerId, target.employeeId,
                                 target.forecast};
    navigation::show(context, to::StatsDetail{figure, period});
}

to::PeriodAppointments periodList(const DashboardTarget &target)
{
    to::PeriodAppointments list;
    list.range = target.period;
    list.viewer = target.viewer;
    list.employeeFilter = target.employeeId;
    // The forecast flag becomes the list's upcoming mode, so a forecast shows the appointments
    // ahead.
    list.mode.upcoming = target.forecast;
    return list;
}

} // namespace

void openRevenue(QWidget *context, const DashboardTarget &target)
{
    openStatsDetail(context, target, to::StatsFigure::Revenue);
}

void openBasket(QWidget *context, const DashboardTarget &target)
{
    openStatsDetail(context, target, to::StatsFigure::Basket);
}

void openPromoAppointments(QWidget *context, const DashboardTarget &target)
{
    to::PeriodAppointments list = periodList(target);
    list.mode.discountOnly = true;
    navigation::show(context, list);
}

void openAppointments(QWidget *context, const DashboardTarget &target)
{
    navigation::show(context, periodList(target));
}

void openLoyaltyAppointments(QWidget *context, const DashboardTarget &target)
{
    to::PeriodAppointments list = periodList(target);
    list.mode.loyaltyOnly = true;
    navigation::show(context, list);
}

void openCancelled(QWidget *context, const DashboardTarget &target)
{
    navigation::show(context,
                     to::CancelledAppointments{target.period, target.viewer, target.employeeId});
}

void openNoShows(QWidget *context, const DashboardTarget &target)
{
    openStatsDetail(context, target, to::StatsFigure::NoShows);
}

void openOccupation(QWidget *context, const DashboardTarget &target)
{
    openStatsDetail(context, target, to::StatsFigure::Occupation);
}

void openClients(QWidget *context, const DashboardTarget &target)
{
    navigation::show(context, to::NewClients{target.period, target.forecast,
                                             target.viewer.ownerId, target.employeeId});
}

// The figure passed in decides which ranking the detail shows: service, hour or day.
void openRanking(QWidget *context, const DashboardTarget &target, to::StatsFigure ranking)
{
    openStatsDetail(context, target, ranking);
}

} // namespace brisq::app::dashboard
