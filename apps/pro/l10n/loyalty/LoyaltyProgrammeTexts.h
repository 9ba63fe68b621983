#pragma once

#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/loyalty/LoyaltyPointsService.h"
#include "shared_lib/loyalty/LoyaltyTiers.h"

#include <QString>

#include <exception>
#include <span>

namespace brisq::app::loyalty {

// The message that stops a save, in the interface language.
QString loyaltyProblemText(shared::LoyaltyProblem problem);

// What a failed deduction of points says: a short balance, a refused access, the network, or
// another failure, each its own words.
QString redeemFailureText(const std::exception_ptr &failure);

// " points" / " puntos" after a number.
QString pointsSuffix();

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::loyalty
