#include "apps/pro/screens/dashboard/DashboardNavigation.h"

#include "apps/pro/screens/clients/NewClientsScreen.h"
#include "apps/pro/screens/stats/StatsDetailLinks.h"
#include "apps/pro/screens/today/CancelledAppointmentsScreen.h"
#include "apps/pro/screens/today/PeriodAppointmentsScreen.h"
#include "platform/ui/Navigator.h"

namespace brisq::app::dashboard {

namespace {

void push(QWidget *context, QWidget *page)
{
    ui::Navigator *navigator = ui::Navigator::of(context);
    if (!navigator) {
        delete page;
        return;
    }
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(page);
}

StatsDetailArgs detailArgs(const DashboardTarget &target)
{
    return {target.period, target.viewer.ownerId, target.employeeId, target.forecast};
}

PeriodListArgs listArgs(const DashboardTarget &target)
{
    PeriodListArgs args;
    args.range = target.period;
    args.viewer = target.viewer;
    args.employeeFilter = target.employeeId;
    args.mode.upcoming = target.forecast;
    return args;
}

} // namespace

void openRevenue(QWidget *context, const DashboardTarget &target)
{
    openRevenueDetail(context, detailArgs(target));
}

void openBasket(QWidget *context, const DashboardTarget &target)
{
    openBasketDetail(context, detailArgs(target));
}

void openPromoAppointments(QWidget *context, const DashboardTarget &target)
{
    PeriodListArgs args = listArgs(target);
    args.mode.discountOnly = true;
    push(context, new PeriodAppointmentsScreen(args));
}

void openAppointments(QWidget *context, const DashboardTarget &target)
{
    push(context, new PeriodAppointmentsScreen(listArgs(target)));
}

void openLoyaltyAppointments(QWidget *context, const DashboardTarget &target)
{
    PeriodListArgs args = listArgs(target);
    args.mode.loyaltyOnly = true;
    push(context, new PeriodAppointmentsScreen(args));
}

void openCancelled(QWidget *context, const DashboardTarget &target)
{
    push(context, new CancelledAppointmentsScreen({target.period, target.viewer, target.employeeId}));
}

void openNoShows(QWidget *context, const DashboardTarget &target)
{
    openNoShowDetail(context, detailArgs(target));
}

void openOccupation(QWidget *context, const DashboardTarget &target)
{
    openOccupationDetail(context, detailArgs(target));
}

void openClients(QWidget *context, const DashboardTarget &target)
{
    push(context, new clients::NewClientsScreen(
                      {target.period, target.forecast, target.viewer.ownerId, target.employeeId}));
}

void openRanking(QWidget *context, const DashboardTarget &target, TopRanking ranking)
{
    openTopRankingDetail(context, ranking, detailArgs(target));
}

} // namespace brisq::app::dashboard
