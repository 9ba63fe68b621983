#include "apps/pro/screens/home/WorkspaceSections.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/home/HomeTexts.h"
#include "apps/pro/screens/appointment_sheet/AppointmentSheets.h"
#include "apps/pro/screens/availability/OpeningHoursSheet.h"
#include "apps/pro/screens/availability/UnavailabilitySheet.h"
#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/screens/clients/ClientDirectoryScreen.h"
#include "apps/pro/screens/dashboard/ActivityScreen.h"
#include "apps/pro/screens/deposits/UrgentPrepaymentScreen.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/loyalty/LoyaltyDashboardScreen.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/screens/staff/StaffScreen.h"
#include "apps/pro/screens/today/TodayScreen.h"
#include "shared_lib/deposits/UrgentPrepaymentWatch.h"

namespace brisq::app::workspace {

QString sectionLabel(int index)
{
    switch (index) {
    case Today:
        return common::todayLabel();
    case Calendar:
        return hometext::calendarSection();
    case Clients:
        return common::clientsLabel();
    case Activity:
        return hometext::activitySection();
    default:
        return common::profileLabel();
    }
}

Glyph sectionIcon(int index)
{
    switch (index) {
    case Today:
        return KitIcon::Today;
    case Calendar:
        return KitIcon::Calendar;
    case Clients:
        return KitIcon::People;
    case Activity:
        return KitIcon::Chart;
    default:
        return KitIcon::Person;
    }
}

Glyph sectionSelectedIcon(int index)
{
    switch (index) {
    case Today:
        return KitIcon::TodayFilled;
    case Calendar:
        return KitIcon::CalendarFilled;
    case Clients:
        return KitIcon::PeopleFilled;
    case Activity:
        return KitIcon::ChartFilled;
    default:
        return KitIcon::PersonFilled;
    }
}

QWidget *sectionPage(int index)
{
    if (index == Today)
        return new TodayScreen;
    if (index == Calendar) {
        installAvailabilitySharing(); // before the agenda asks which actions it offers
        return new CalendarScreen;
    }
    if (index == Clients)
        return new clients::ClientDirectoryScreen;
    if (index == Activity)
        return new ActivityScreen;
    return new profile::ProfileScreen;
}

void showAgendaTarget(QWidget *calendarPage, const AgendaTarget &target)
{
    if (auto *agenda = qobject_cast<CalendarScreen *>(calendarPage))
        agenda->openAt(target.day, target.appointmentId);
}

QWidget *loyaltyPage()
{
    return new LoyaltyDashboardScreen;
}

void openOpeningHoursSheet(QWidget *context)
{
    availability::OpeningHoursSheet::open(context);
}

void openUnavailabilitySheet(QWidget *context)
{
    availability::UnavailabilitySheet::open(context);
}

QWidget *teamSheet()
{
    return new staff::StaffScreen;
}

QWidget *newAppointmentSheet()
{
    return appointment_sheet::addAppointmentSheet(std::nullopt);
}

QWidget *urgentPrepaymentPage(const QVariantList &urgent)
{
    return new deposits::UrgentPrepaymentScreen(urgent);
}

void startUrgentPrepaymentWatch(BottomNavScreen &workspace, const shared::RoleInfo &role)
{
    // One watch for the workspace's life: a role read again does not start another.
    if (workspace.findChild<shared::UrgentPrepaymentWatch *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *watch = new shared::UrgentPrepaymentWatch(role, &workspace);
    QObject::connect(watch, &shared::UrgentPrepaymentWatch::urgentChanged, &workspace,
                     &BottomNavScreen::setUrgentPrepayments);
}

} // namespace brisq::app::workspace
