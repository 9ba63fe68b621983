#pragma once

class QWidget;

namespace brisq::app {

// Scrolls the nearest scroll area around `target` so that the target sits at 0.4 of its
// viewport's height (an animation of 300 ms). False, with nothing done, outside a scroll area
// or when the target is already there.
bool scrollIntoView(QWidget *target);

} // namespace brisq::app
