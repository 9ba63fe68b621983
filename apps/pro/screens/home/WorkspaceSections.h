#pragma once

#include "apps/pro/navigation/Destination.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/services/RoleInfo.h"

#include <QString>
#include <QVariantList>

#include <functional>

class QWidget;

namespace brisq::ui {
class Navigator;
}

namespace brisq::app {

class BottomNavScreen;

// The workspace's sections and the screens its entries open. The factories are defined by the
// composition root (apps/pro/main/WorkspaceScreens.cpp), so the workspace includes no screen:
// a screen is linked in there and the workspace itself does not change.
namespace workspace {

enum Section { Today = 0, Calendar = 1, Clients = 2, Activity = 3, Profile = 4 };
inline constexpr int kSectionCount = 5;

QString sectionLabel(int index); // "Aujourd'hui" / "Hoy", ...
Glyph sectionIcon(int index);
Glyph sectionSelectedIcon(int index); // the filled form, for the section selected

// The root page of a section (kept alive for the workspace's life).
QWidget *sectionPage(int index);
// Shows the target in the Calendar section's root page: its day, the appointment selected and
// its card.
void showAgendaTarget(QWidget *calendarPage, const to::AgendaDay &target);
// The owner's loyalty dashboard, shown in place of the sections.
QWidget *loyaltyPage();
// The contents of the sheets the team entry and Ctrl+N open.
QWidget *teamSheet();
QWidget *newAppointmentSheet();
// The notifications list as the desktop's side panel: onClose closes the panel, and a
// notification's detail opens on detailNavigator (the panel lies over every page).
QWidget *notificationsPanel(std::function<void()> onClose, ui::Navigator *detailNavigator);
// What replaces the whole workspace while appointments wait for an urgent prepayment decision;
// onDecided hears of each decision stored there.
QWidget *urgentPrepaymentPage(const QVariantList &urgent,
                              std::function<void(const QString &appointmentId)> onDecided);
// Starts the watch that feeds workspace.setUrgentPrepayments for the salon (the proofs this
// member may decide); called once the role is known. It lives as long as the workspace.
void startUrgentPrepaymentWatch(BottomNavScreen &workspace, const shared::RoleInfo &role);
// A proof decided on the urgent page leaves the watch's list at once.
void forgetDecidedPrepayment(BottomNavScreen &workspace, const QString &appointmentId);

} // namespace workspace

} // namespace brisq::app
