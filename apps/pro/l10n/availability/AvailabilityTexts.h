#pragma once

// The availability screens' words: weekday names, the messages of the week check and of
// refused rules, the wording of a failed write, and the labels of the opening hours and
// unavailability sheets.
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

// The opening hours and unavailability screens' labels and messages
QString applyToOpenDaysLabel();          // "Appliquer à tous les jours ouverts"
QString breaksHeading();                 // "Coupures"
QString breakReopensNote();              // "Le salon rouvre après la coupure : aucun ren..."
QString removeBreakTooltip();            // "Retirer cette coupure"
QString addBreakLabel();                 // "Ajouter une coupure"
QString saveHoursLabel();                // "Enregistrer les horaires"
QString openingHoursTitle();             // "Horaires d'ouverture"
QString salonHoursTitle();               // "Horaires du salon"
QString ownerOnlyHoursNote();            // "Les horaires d'ouverture sont ceux du salon..."
QString notSignedInText();               // "Utilisateur non connecté"
QString chooseLabel();                   // "Choisir"
QString customRecurrencePrefix();        // "Récurrence personnalisée – "
QString punctualUnavailabilityPrefix();  // "Indisponibilité ponctuelle – "
QString affectedDaysLabel();             // "Jours concernés :"
QString startDateLabel();                // "Date de début"
QString fullDayLabel();                  // "Journée entière"
QString selectLabel();                   // "Sélectionner"
QString selectOptionalLabel();           // "Sélectionner (optionnel)"
QString punctualTab();                   // "Ponctuelles"
QString recurringTab();                  // "Récurrentes"
QString unavailabilityTitle();           // "Indisponibilités"
QString wholeOrganisationLabel();        // "Organisation entière"
QString myScheduleLabel();               // "Mon planning"
QString organisationClosuresCaption();   // "Fermetures exceptionnelles de l'organisation..."
QString personalUnavailabilityCaption(); // "Vos jours/créneaux personnels indisponibles"
QString unavailabilityOfPrefix();        // "Indisponibilités de "
QString addPeriodLabel();                // "Ajouter une période"
QString noPunctualText();                // "Aucune indisponibilité ponctuelle"
QString shortcutsHeading();              // "Raccourcis"
QString everyWeekendLabel();             // "Tous les weekends"
QString everyMondayLabel();              // "Tous les lundis"
QString customRuleLabel();               // "Personnalisée"
QString selectDaysAndSlotText();         // "Sélectionner des jours et un créneau horaire"
QString activeRulesHeading();            // "Règles actives"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::availability
