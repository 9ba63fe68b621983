#include "apps/pro/screens/notifications/NotificationTarget.h"

#include "apps/pro/main/AppRoutes.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/constants/ProNotificationKeys.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/notifications/NotificationRules.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::app {

namespace {

namespace key = shared::tables::pro_notifications::data_key;
namespace appt = shared::tables::appointments;

// The workspace under the root navigator's pages, the pages above it removed; none when
// the root holds no workspace.
BottomNavScreen *workspaceUnder(QWidget *from)
{
    ui::Navigator *root = ui::Navigator::rootOf(from);
    if (!root)
        return nullptr;
    while (root->currentRouteName() != routes::kHome && root->canPop())
        root->pop();
    auto *workspace = qobject_cast<BottomNavScreen *>(root->currentPage());
    if (workspace)
        workspace->closeNotifications();
    return workspace;
}

template <typename Target>
bool openInWorkspace(QWidget *from, const Target &target,
                     void (BottomNavScreen::*open)(const Target &))
{
    BottomNavScreen *workspace = workspaceUnder(from);
    if (!workspace)
        return false;
    (workspace->*open)(target);
    return true;
}

} // namespace

std::optional<AgendaTarget> agendaTargetOf(const QVariantMap &notification,
                                           const std::optional<QVariantMap> &appointment)
{
    const QString appointmentId = notification.value(key::appointmentId).toString();
    const std::optional<QDateTime> day = shared::storedInstant(
        shared::notifications::appointmentOrNotification(appointment, appt::legacy::date,
                                                          notification, key::date));
    if (appointmentId.isEmpty() || !day)
        return std::nullopt;
    return AgendaTarget{*day, appointmentId};
}

std::optional<ClientRecordTarget> clientTargetOf(const QVariantMap &notification,
                                                 const std::optional<QVariantMap> &appointment)
{
    const QString clientId = notification.value(key::clientId).toString();
    if (clientId.isEmpty())
        return std::nullopt;
    if (!appointment)
        return ClientRecordTarget{clientId, std::nullopt};
    return ClientRecordTarget{clientId, appointment->value(appt::col::pro_id).toString()};
}

bool openTarget(QWidget *from, const AgendaTarget &target)
{
    return openInWorkspace(from, target, &BottomNavScreen::openAgendaAt);
}

bool openTarget(QWidget *from, const ClientRecordTarget &target)
{
    return openInWorkspace(from, target, &BottomNavScreen::openClientRecord);
}

} // namespace brisq::app
