#pragma once

#include "apps/pro/l10n/MessageScope.h"

namespace brisq::app {

// The counts the appointment card's actions report.
class CardActionMessages : public virtual MessageScope {
public:
    // "3 rendez-vous annulés" / "3 citas canceladas".
    QString appointmentsCancelled(int count) const;
    // The clients told of a freed slot, with a form of its own for nobody
    // ("Personne à prévenir pour l’instant").
    QString freedSlotPeopleTold(int count) const;
};

} // namespace brisq::app
