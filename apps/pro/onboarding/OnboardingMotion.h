#pragma once

#include <QEasingCurve>

namespace brisq::app {

// The ease-in-out curve of the introduction's moves: the cubic Bézier (0.42, 0) – (0.58, 1).
QEasingCurve onboardingEaseInOut();

constexpr qint64 kPageMoveMs = 380;   // "Suivant" and the arrow keys
constexpr qint64 kPageSettleMs = 300; // a released drag or a wheel step
constexpr qint64 kDotsMoveMs = 250;

} // namespace brisq::app
