/*
 * Returns the single process-wide AgendaHooks, created on first use.
 */
#include "apps/pro/screens/calendar/AgendaHooks.h"

namespace brisq::app {

AgendaHooks &agendaHooks()
{
    static AgendaHooks hooks;
    return hooks;
}

} // namespace brisq::app
