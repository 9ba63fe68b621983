#pragma once

// The words of the deposit screens in the language in force.
#include "apps/pro/l10n/TextCatalogue.h"
#include "platform/ui/StandardDialogs.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <span>

namespace brisq::app::deposits {

// An instant written "d MMM · HH:mm" (separator " · ") or "d MMM • HH:mm" on the salon's clock.
QString momentText(const QDateTime &instant, const QString &separator);

// A date-time of a legacy appointment map: a date-time value as it is, text read as ISO-8601
// in local time; none when missing or unreadable.
std::optional<QDateTime> appointmentInstant(const QVariantMap &appointment,
                                            QLatin1StringView column);

// "Le client a jusqu'au 3 mars · 18:00" / "El cliente tiene hasta el …"; "Acompte" /
// "Depósito" without a deadline.
QString clientDeadlineText(const std::optional<QDateTime> &deadline);

// The urgent page's message for `count` proofs, by the language's plural rule.
QString urgentBannerText(int count);

// The dialog asking why a proof is refused ("Motif du refus"): its field, "Annuler" and
// "Refuser".
ui::InputRequest rejectionReasonRequest();

// The deposit screens' labels
QString noDepositInProgressText(); // "Aucun acompte en cours"
QString toCheckSection();          // "À vérifier"
QString awaitingClientSection();   // "En attente du client"
QString answerRequiredLabel();     // "Réponse requise"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::deposits
