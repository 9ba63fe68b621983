/*
 * Decides whether a role may act on an appointment: it must belong to the role's salon, and a
 * non-owner must also be its assigned employee.
 */
#include "shared_lib/services/AppointmentRights.h"

#include "shared_lib/constants/BookingTables.h"

namespace brisq::shared {

namespace appt = tables::appointments;

bool mayActOnAppointment(const RoleInfo &role, const QVariantMap &appointment)
{
    if (role.ownerId.isEmpty() || appointment.value(appt::col::pro_id).toString() != role.ownerId)
        return false;
    if (role.isOwner)
        return true;
    return !role.userId.isEmpty() &&
           appointment.value(appt::col::employee_id).toString() == role.userId;
}

} // namespace brisq::shared
