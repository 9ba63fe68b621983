#pragma once

#include "shared_lib/sharing/ShareCatalogues.h"
#include "shared_lib/sharing/ShareSkin.h"

class QPainter;

namespace brisq::app {

class CardTypography;

// Paints the named decoration behind a card's content, in the skin's accent and secondary
// colours at the skin's intensity, on a card of the format's size whose top-left corner is the
// painter's origin. Shapes may reach past the card's edges (the card clips them). "none" and
// any unknown identifier paint nothing.
void paintShareDecoration(QPainter &painter, const QString &style, const shared::ShareSkin &skin,
                          const shared::ShareFormat &format, const CardTypography &type);

} // namespace brisq::app
