#pragma once

// Where the notification detail leads: the agenda on a day with one appointment's card, or
// a client's record, both shown in the workspace. The detail computes them from the
// notification and the appointment it read.
#include "apps/pro/navigation/Destination.h"

#include <QVariantMap>

#include <optional>

namespace brisq::app {

// The agenda target: the appointment's date (else the notification's), only with a known
// date and a non-empty "appointmentId".
std::optional<to::AgendaDay> agendaTargetOf(const QVariantMap &notification,
                                           const std::optional<QVariantMap> &appointment);
// The client target: only when the notification names a client ("clientId").
std::optional<to::ClientRecord> clientTargetOf(const QVariantMap &notification,
                                                 const std::optional<QVariantMap> &appointment);

} // namespace brisq::app
