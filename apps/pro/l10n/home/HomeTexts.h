#pragma once

// The home shell's words: navigation entries and workspace sections.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::hometext {

QString signOutCapsLabel();  // "DÉCONNEXION"
QString hoursEntry();        // "Horaires"
QString availabilityEntry(); // "Disponibilités"
QString organisationEntry(); // "Organisation"
QString calendarSection();   // "Calendrier"
QString activitySection();   // "Activité"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::hometext
