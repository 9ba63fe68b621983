/*
 * Turns time since the intro began into the eased values the backdrop paints with. Each
 * IntroStretch maps its own window of the 1.7 s intro through a cubic Bézier easing, and
 * introValuesAt gathers the five stretches into one IntroValues. The small helpers then turn those
 * values into the glow's opacity and the mark's scale, drop and angle. Everything here is pure
 * arithmetic on its arguments, with no shared state.
 */
#include "apps/pro/screens/splash/SplashMotion.h"

#include <algorithm>
#include <cmath>

namespace brisq::app::splash {

namespace {

double bezier(double a, double b, double t)
{
    // One coordinate of the curve with end points 0 and 1 and control values a and b.
    const double u = 1.0 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double bezierSlope(double a, double b, double t)
{
    const double u = 1.0 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1.0 - b);
}

// Windows in ms since the intro started: the mark eases over 0–700, the glow over 150–1050, the
// name's reveal over 300–1100, the PRO row over 600–1100 and the bar over 100–1700.
constexpr IntroStretch kMark{0, 700, {0.22, 1.0, 0.36, 1.0}};
constexpr IntroStretch kGlow{150, 1050, {0.42, 0.0, 0.58, 1.0}};
constexpr IntroStretch kReveal{300, 1100, {0.16, 1.0, 0.3, 1.0}};
constexpr IntroStretch kLabel{600, 1100, {0.0, 0.0, 0.58, 1.0}};
constexpr IntroStretch kProgress{100, 1700, {0.4, 0.0, 0.2, 1.0}};

} // namespace

double CubicEasing::operator()(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0.0 || t == 1.0)
        return t;
    // Find the curve parameter whose x is t: Newton steps, bisection when the slope is flat.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(x1, x2, s) - t;
        if (std::abs(error) < 1e-7)
            return bezier(y1, y2, s);
        const double slope = bezierSlope(x1, x2, s);
        if (std::abs(slope) < 1e-6)
            break;
        s -= error / slope;
    }
    // Reached when Newton meets a flat slope or has not converged in 8 steps. With x controls in
    // [0, 1], as every stretch above has, x grows with s, so halving the bracket always closes on
    // the right parameter.
    double low = 0.0;
    double high = 1.0;
    s = t;
    for (int i = 0; i < 60 && high - low > 1e-9; ++i) {
        if (bezier(x1, x2, s) < t)
            low = s;
        else
            high = s;
        s = (low + high) / 2;
    }
    return bezier(y1, y2, s);
}

double IntroStretch::at(qint64 elapsedMs) const
{
    if (elapsedMs <= startMs)
        return 0.0;
    if (elapsedMs >= endMs)
        return 1.0;
    return easing(double(elapsedMs - startMs) / double(endMs - startMs));
}

IntroValues introValuesAt(qint64 elapsedMs)
{
    return {kMark.at(elapsedMs), kGlow.at(elapsedMs), kReveal.at(elapsedMs), kLabel.at(elapsedMs),
            std::clamp(kProgress.at(elapsedMs), 0.0, 1.0)};
}

double sunGlowOpacity(double glow)
{
    return glow < 0.5 ? 1.9 * glow : 0.95 - 0.9 * (glow - 0.5);
}

double sunMarkScale(double mark, double exit)
{
    return (0.86 + 0.14 * mark) * (1.0 + 0.04 * exit);
}

double sunMarkDrop(double mark)
{
    return (1.0 - mark) * 42.0;
}

double sunMarkAngle(qint64 elapsedMs)
{
    // The double modulo keeps negative times in range: -30000 ms gives 90000, so 270 degrees.
    const qint64 within = ((elapsedMs % kSpinMs) + kSpinMs) % kSpinMs;
    return 360.0 * double(within) / double(kSpinMs);
}

} // namespace brisq::app::splash
