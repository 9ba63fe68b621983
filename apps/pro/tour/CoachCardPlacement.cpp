#include "apps/pro/tour/CoachCardPlacement.h"

#include <algorithm>

namespace brisq::app {

namespace {

// std::clamp with a bound that may cross the other: the lower bound wins, as a box pushed
// off both edges keeps its start visible.
int clampLow(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

CoachCardPlacement placeAnchoredCard(QSize area, QRect target, QSize card, int gap,
                                     QMargins safeInsets)
{
    const QPointF centre = QRectF(target).center();
    // The room on each side of the target, inside the safe insets.
    const int roomAbove = target.y() - gap - (safeInsets.top() + gap);
    const int roomBelow =
        area.height() - safeInsets.bottom() - gap - (target.y() + target.height() + gap);
    bool below = centre.y() < area.height() / 2.0;
    // A side the card does not fit gives way to the other side when that one has more room.
    if (below && roomBelow < card.height() && roomAbove > roomBelow)
        below = false;
    else if (!below && roomAbove < card.height() && roomBelow > roomAbove)
        below = true;
    const int left = clampLow(int(centre.x()) - card.width() / 2, gap,
                              area.width() - card.width() - gap);
    int top = 0;
    if (below) {
        top = clampLow(target.y() + target.height() + gap, safeInsets.top() + gap,
                       area.height() - safeInsets.bottom() - gap);
    } else {
        // The distance of the card's bottom edge from the area's bottom.
        const int fromBottom =
            clampLow(area.height() - target.y() + gap, safeInsets.bottom() + gap,
                     area.height() - safeInsets.top() - gap);
        top = area.height() - fromBottom - card.height();
    }
    // A target too tall for the card on either side: the card lies over it, whole in the area.
    top = clampLow(top, safeInsets.top() + gap,
                   area.height() - safeInsets.bottom() - gap - card.height());
    return {QRect(QPoint(left, top), card), below};
}

} // namespace brisq::app
