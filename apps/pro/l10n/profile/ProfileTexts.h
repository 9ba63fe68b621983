#pragma once

// The profile editor's words in both languages.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/profile/ProfileForm.h"

#include <QString>

#include <span>

namespace brisq::app::profile {

// A text field's label and hint ("" when it has none).
QString fieldLabel(shared::ProfileText text);
QString fieldHint(shared::ProfileText text);

// The validators' messages, "" when the text passes: required names, the map link.
QString requiredMessage(const QString &text);
QString mapsLinkMessage(const QString &text);

// "Aucune sélectionnée", "1 sélectionnée", "3 sélectionnées" (and the Spanish forms).
QString chosenCountText(int count);

// The position texts.
QString positionSavedText();
QString noPositionText();
QString settingNotSavedText(); // a status or position write that did not reach the row

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::profile
