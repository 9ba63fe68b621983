// The screens the workspace shows, made by the composition root: the workspace
// (apps/pro/screens/home) declares what it needs in WorkspaceSections.h and never includes a
// screen of its own.
#include "apps/pro/screens/home/WorkspaceSections.h"

#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/screens/clients/ClientDirectoryScreen.h"
#include "apps/pro/screens/dashboard/ActivityScreen.h"
#include "apps/pro/screens/deposits/UrgentPrepaymentScreen.h"
#include "apps/pro/screens/loyalty/LoyaltyDashboardScreen.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/screens/staff/StaffScreen.h"
#include "apps/pro/screens/today/TodayScreen.h"

namespace brisq::app::workspace {

QWidget *sectionPage(int index)
{
    if (index == Today)
        return new TodayScreen;
    if (index == Calendar)
        return new CalendarScreen;
    if (index == Clients)
        return new clients::ClientDirectoryScreen;
    if (index == Activity)
        return new ActivityScreen;
    return new profile::ProfileScreen;
}

void showAgendaTarget(QWidget *calendarPage, const to::AgendaDay &target)
{
    if (auto *agenda = qobject_cast<CalendarScreen *>(calendarPage))
        agenda->openAt(target.day, target.appointmentId);
}

QWidget *loyaltyPage()
{
    return new LoyaltyDashboardScreen;
}

QWidget *teamSheet()
{
    return new staff::StaffScreen;
}

QWidget *newAppointmentSheet()
{
    // Ctrl+N books the salon's today; the time of day is chosen in the sheet.
    return new appointment_sheet::AddAppointmentSheet(QDateTime());
}

QWidget *notificationsPanel(std::function<void()> onClose, ui::Navigator *detailNavigator)
{
    auto *panel = new NotificationsScreen(std::move(onClose));
    panel->setDetailNavigator(detailNavigator);
    return panel;
}

QWidget *urgentPrepaymentPage(const QVariantList &urgent,
                              std::function<void(const QString &appointmentId)> onDecided)
{
    auto *page = new deposits::UrgentPrepaymentScreen(urgent);
    QObject::connect(page, &deposits::UrgentPrepaymentScreen::decided, page,
                     [onDecided = std::move(onDecided)](const QString &id) { onDecided(id); });
    return page;
}

} // namespace brisq::app::workspace
