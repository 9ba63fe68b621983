/*
 * Works out where the notification detail can lead: the agenda day holding the appointment, and
 * the client's record. Both are optional: each returns none when a required id or date is missing,
 * so the page can hide the matching link.
 */
#include "apps/pro/screens/notifications/NotificationTarget.h"

#include "shared_lib/constants/ProNotificationKeys.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/notifications/NotificationRules.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::app {

namespace {

namespace key = shared::tables::pro_notifications::data_key;
namespace appt = shared::tables::appointments;

} // namespace

std::optional<to::AgendaDay> agendaTargetOf(const QVariantMap &notification,
                                           const std::optional<QVariantMap> &appointment)
{
    const QString appointmentId = notification.value(key::appointmentId).toString();
    // The date is picked by the shared rule from the appointment's stored date or the
    // notification's own, then parsed; one that cannot be parsed leaves no agenda target.
    const std::optional<QDateTime> day = shared::storedInstant(
        shared::notifications::appointmentOrNotification(appointment, appt::legacy::date,
                                                          notification, key::date));
    // Both an appointment id and a date are required.
    if (appointmentId.isEmpty() || !day)
        return std::nullopt;
    return to::AgendaDay{*day, appointmentId};
}

std::optional<to::ClientRecord> clientTargetOf(const QVariantMap &notification,
                                                 const std::optional<QVariantMap> &appointment)
{
    const QString clientId = notification.value(key::clientId).toString();
    if (clientId.isEmpty())
        return std::nullopt;
    // Without an appointment read, the record opens with no professional id; with one, the
    // appointment's pro_id is passed as stored.
    if (!appointment)
        return to::ClientRecord{clientId, std::nullopt};
    return to::ClientRecord{clientId, appointment->value(appt::col::pro_id).toString()};
}

} // namespace brisq::app
