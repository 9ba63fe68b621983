#pragma once

#include "apps/pro/l10n/MessageScope.h"

namespace brisq::app {

// The agenda's counts.
class AgendaMessages : public virtual MessageScope {
public:
    // The appointments of a day after its date: "3 RDV" / "1 cita", "3 citas".
    QString agendaDayCount(int count) const;
    // The day's header beside the list: "Aucun rendez-vous" / "Sin citas", else
    // "2 rendez-vous" / "1 cita", "2 citas".
    QString agendaAppointmentCount(int count) const;
    // The clients of a group booking: "2 participants" / "2 participantes".
    QString agendaParticipants(int count) const;
};

} // namespace brisq::app
