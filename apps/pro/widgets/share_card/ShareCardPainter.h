#pragma once

#include "apps/pro/theme/ShareCardStyles.h"
#include "apps/pro/widgets/share_card/ShareCardContent.h"

#include <QSize>

class QPainter;

namespace brisq::app {

// The size of a card in logical pixels: its format's (the tall format for an unknown one).
QSize shareCardSize(const shared::AvailabilityShareOptions &options);

// Paints one page of a share card with its top-left corner at the painter's origin, in logical
// pixels (scale the painter to draw it larger): the rounded gradient card, its decoration,
// then the header (mark, title, date), the service pill, the section row, the slot grid, the
// page counter and the footer, as the options ask. Corners outside the rounded card stay
// untouched.
void paintShareCard(QPainter &painter, const ShareCardContent &content,
                    const st::ShareCardStyle &style = st::shareCard);

} // namespace brisq::app
