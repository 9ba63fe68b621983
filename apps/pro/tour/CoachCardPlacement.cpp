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
    const bool below = centre.y() < area.height() / 2.0;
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
    return {QRect(QPoint(left, top), card), below};
}

} // namespace brisq::app
