#pragma once

// Who may change an appointment, as the backend's access rules decide it: the salon's owner
// any appointment of the salon, a staff member only the appointments they perform. Everyone
// else of the salon may only read it. Rows are raw or legacy maps.
#include "shared_lib/services/RoleInfo.h"

#include <QVariantMap>

namespace brisq::shared {

bool mayActOnAppointment(const RoleInfo &role, const QVariantMap &appointment);

} // namespace brisq::shared
