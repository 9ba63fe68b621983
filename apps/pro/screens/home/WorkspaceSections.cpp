/*
 * Maps the five section indices to their labels and their outlined and filled icons. It also
 * starts and updates the urgent-prepayment watch owned by the workspace. The watch is found again
 * as a direct child of the workspace, which keeps it to one instance and lets a decided proof
 * reach it without a stored pointer.
 */
#include "apps/pro/screens/home/WorkspaceSections.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/home/HomeTexts.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "shared_lib/deposits/UrgentPrepaymentWatch.h"

namespace brisq::app::workspace {

QString sectionLabel(int index)
{
    // Every index other than 0–3 falls to the default, so 4 and any out-of-range index give the
    // Profile entry. The two icon functions below do the same.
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

void startUrgentPrepaymentWatch(BottomNavScreen &workspace, const shared::RoleInfo &role)
{
    // One watch for the workspace's life: a role read again does not start another.
    if (workspace.findChild<shared::UrgentPrepaymentWatch *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *watch = new shared::UrgentPrepaymentWatch(role, &workspace);
    // Each change of the watch's urgent list goes straight to the workspace, which may then swap
    // in the urgent page.
    QObject::connect(watch, &shared::UrgentPrepaymentWatch::urgentChanged, &workspace,
                     &BottomNavScreen::setUrgentPrepayments);
}

void forgetDecidedPrepayment(BottomNavScreen &workspace, const QString &appointmentId)
{
    // Before the watch is started there is nothing to forget and the call does nothing.
    if (auto *watch = workspace.findChild<shared::UrgentPrepaymentWatch *>(
            QString(), Qt::FindDirectChildrenOnly))
        watch->forget(appointmentId);
}

} // namespace brisq::app::workspace
