#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QColor>
#include <QRect>

#include <optional>

class QPainter;

namespace brisq::app {

// The dimmer of a guided tour: the area under black at the style's opacity, except a hole with
// rounded corners around the target; the whole area is dimmed without a target.
void paintSpotlight(QPainter &painter, const QRect &area, const std::optional<QRect> &hole,
                    const st::CoachMarkStyle &style);

// A soft black shadow around a card with rounded corners.
void paintCardShadow(QPainter &painter, const QRect &card, double radius,
                     const st::CoachMarkStyle &style);

// The caret between an anchored card and its target: a triangle `size` wide whose base lies on
// the card's edge at `edgeY`, centred on `x`, pointing up (card below the target) or down.
void paintCaret(QPainter &painter, double x, double edgeY, int size, bool pointsUp,
                const QColor &color);

} // namespace brisq::app
