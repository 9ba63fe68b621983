#pragma once

// The texts of the service form and the services list: currency and payment wording of the
// market in force, the fields' and checks' messages, the price line of a service, the wording
// of failed writes.
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/catalogue/ServiceChecks.h"

#include <QString>
#include <QVariantMap>

#include <exception>
#include <span>

namespace brisq::shared {
class MarketConfig;
}

namespace brisq::app::services {

// "Obligatoire", "Montant invalide", "Doit être > min", ...
QString fieldProblemMessage(shared::FieldProblem problem);

// The banner's message for a check that failed after the fields ("Sélectionnez au moins un
// jour", ...); empty for FieldInvalid, whose messages sit under the fields.
QString draftProblemMessage(const shared::DraftProblem &problem);

// What the banner says after a failed write: the draft's problem or the refusal in words,
// else "Erreur : " + what failed (the failure's own text goes to the log).
QString saveFailureMessage(const std::exception_ptr &failure);

// The price line of a service map: "À partir de 5000 FCFA", "100 – 150 FCFA", or the fixed
// price in the market's amount format.
QString servicePriceText(const QVariantMap &service);

// "Service sans nom" / "Servicio sin nombre" for a service without a name.
QString serviceNameText(const QVariantMap &service);

// "Obligatoire" / "Obligatorio", "Annuler" / "Cancelar", ... the words several places use.
QString requiredWord();
QString optionalWord();
QString cancelWord();
QString addWord();
QString saveWord();

// The first three letters of a weekday's name in the language in force ("Lun", "Mié").
QString weekdayShortName(int index);

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::services
