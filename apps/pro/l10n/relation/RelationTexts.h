#pragma once

// The words of the relation screen (targeted offers, reserved slots) and of the outreach
// refusals, in the language in force.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/services/RelationService.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <span>

namespace brisq::app::relation {

QString relationTitle(); // "Communiquer"
QString offerTabLabel();
QString slotTabLabel();
QString blindNoticeText();
QString audienceHeading();    // "Qui la reçoit"
QString reservedForHeading(); // "Réservé à"
QString favoritesPillLabel();
QString tierPillLabel();
QString tierChipLabel(const QString &tierLabel); // "Or +"
QString noTiersHint();
QString audienceAdvice();
QString audienceSizeText(std::optional<int> size); // "—", "personne pour l’instant", ...
QString titleFieldLabel();
QString messageFieldLabel();
QString validityText(int days);
QString sendLabel();
QString quotaNote();
QString historyHeading();
QString historyTime(const QDateTime &sentAt);
QString historyCounts(int pushed, int recipients); // "3 / 12"
QString campaignSentText(const shared::CampaignResult &result);

QString slotIntroText();
QString dateRowLabel();
QString startRowLabel();
QString endRowLabel();
QString dayText(const QDate &day);
QString timeText(const QTime &time);
QString openingDelayText(int hours); // "Ouvrir à tous après — Jamais" / "... 24 h"
QString notifyLabel();
QString reserveLabel();
QString slotCreatedText(int notified);

// The message of a failed outreach: each refusal its own; anything else the generic failure.
QString campaignFailureText(std::optional<shared::RelationRefusal> refusal);
QString slotFailureText(std::optional<shared::RelationRefusal> refusal);
QString quotaReachedText(); // "Plafond atteint : 4 envois sur 30 jours."

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::relation
