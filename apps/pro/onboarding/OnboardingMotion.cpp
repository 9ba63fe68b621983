/*
 * Builds the introduction's easing as one cubic Bézier segment from (0, 0) to (1, 1).
 */
#include "apps/pro/onboarding/OnboardingMotion.h"

#include <QPointF>

namespace brisq::app {

QEasingCurve onboardingEaseInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace brisq::app
