#pragma once

// The texts both availability sheets show: weekday names, the messages of the week check and
// of refused rules, and the wording of a failed write.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/availability/UnavailabilityRules.h"
#include "shared_lib/availability/WeekEditing.h"

#include <QString>

#include <exception>
#include <span>

namespace brisq::app::availability {

// "Lundi" … "Dimanche" / "Lunes" … "Domingo"; index 0 is Monday.
QString weekdayName(int index);
// The name of a stored weekday key; "Inconnu" / "Desconocido" for any other text.
QString weekdayNameOfKey(const QString &key);

// "Mardi : l'heure de fermeture doit être après l'ouverture", ...
QString weekFaultMessage(const shared::WeekFault &fault);

// Why a rule was not stored.
QString ruleProblemMessage(shared::RuleProblem problem);

// What a failed write says: the rule's problem, a refusal in words (owner only, the access
// rules), or "Erreur : " + what failed (the failure's own text goes to the log).
QString writeFailureMessage(const std::exception_ptr &failure);

// A day's subtitle: "Fermé" / "Cerrado" when it is closed or has no open range left, else
// its open ranges as "09:00 – 12:30  ·  14:00 – 18:00".
QString daySummary(const shared::DayOpening &day);

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::availability
