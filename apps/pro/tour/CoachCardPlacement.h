#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace brisq::app {

// Where the card of a spotlighted step goes, as a pure function of the area, the (already
// grown) target and the card's height, so the rules can be checked without a screen:
// - below the target when the target's centre is in the upper half of the area, else above;
// - centred on the target horizontally, kept `gap` from the area's sides;
// - `gap` from the target, kept `gap` inside the safe insets.
struct CoachCardPlacement {
    QRect box;   // the card, caret included
    bool below;  // the card lies under the target (its caret points up)
};

CoachCardPlacement placeAnchoredCard(QSize area, QRect target, QSize card, int gap,
                                     QMargins safeInsets = {});

} // namespace brisq::app
