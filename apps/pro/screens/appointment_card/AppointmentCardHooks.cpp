/*
 * Returns one process-wide hook set, made on first call and shared.
 */
#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"

namespace brisq::app {

AppointmentCardHooks &appointmentCardHooks()
{
    static AppointmentCardHooks hooks;
    return hooks;
}

} // namespace brisq::app
