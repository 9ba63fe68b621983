#pragma once

#include "apps/pro/screens/notifications/NotificationTarget.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "shared_lib/services/RoleInfo.h"

#include <QString>
#include <QVariantList>

class QWidget;

namespace brisq::app {

class BottomNavScreen;

// The workspace's sections and the screens its entries open. Each factory answers a "coming"
// page until the screen it stands for lands; a screen is linked in by changing its factory
// here, so the workspace itself does not change.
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
void showAgendaTarget(QWidget *calendarPage, const AgendaTarget &target);
// The owner's loyalty dashboard, shown in place of the sections.
QWidget *loyaltyPage();
// The sheets of the sidebar's organisation entries, opened over the context's overlay area
// (each sheet sets its own height).
void openOpeningHoursSheet(QWidget *context);
void openUnavailabilitySheet(QWidget *context);
// The contents of the sheets the team entry and Ctrl+N open.
QWidget *teamSheet();
QWidget *newAppointmentSheet();
// What replaces the whole workspace while appointments wait for an urgent prepayment decision.
QWidget *urgentPrepaymentPage(const QVariantList &urgent);
// Starts the watch that feeds workspace.setUrgentPrepayments for the salon (the proofs this
// member may decide); called once the role is known. It lives as long as the workspace.
void startUrgentPrepaymentWatch(BottomNavScreen &workspace, const shared::RoleInfo &role);

} // namespace workspace

} // namespace brisq::app
