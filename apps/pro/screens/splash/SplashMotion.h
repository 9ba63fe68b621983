#pragma once

// The arithmetic of the splash's motion, kept free of widgets so it can be checked value by
// value: the eased values of the 1.7 s intro and what they drive.
#include <QtGlobal>

namespace brisq::app::splash {

inline constexpr qint64 kIntroMs = 1700;
inline constexpr qint64 kSpinMs = 120000; // one full turn of the sun mark
inline constexpr qint64 kExitMs = 280;    // the splash's fade out

// A cubic Bézier easing through (0, 0), (x1, y1), (x2, y2), (1, 1), as CSS's cubic-bezier():
// maps a progress t in [0, 1] to the eased value. Inputs outside [0, 1] are clamped.
struct CubicEasing {
    double x1, y1, x2, y2;
    double operator()(double t) const;
};

// A value that is 0 before its stretch of the intro, 1 after it, and eased in between.
struct IntroStretch {
    qint64 startMs, endMs;
    CubicEasing easing;
    double at(qint64 elapsedMs) const;
};

// The five values the intro drives, at a time since it started.
struct IntroValues {
    double mark;     // opacity, rise and scale of the sun mark
    double glow;     // opacity of the sun glow (through sunGlowOpacity)
    double reveal;   // share of the name shown, from the bottom
    double label;    // opacity of the "PRO" row
    double progress; // fill of the progress bar
};
IntroValues introValuesAt(qint64 elapsedMs);

// The glow rises to 0.95 while g reaches 0.5, then settles at 0.5.
double sunGlowOpacity(double glow);
// The mark grows from 86 % with the intro, and 4 % more while the splash leaves.
double sunMarkScale(double mark, double exit);
// How far below its place the mark starts: 42 pixels, none once the intro's mark is done.
double sunMarkDrop(double mark);
// The mark's turn, in degrees, at a time since the backdrop appeared.
double sunMarkAngle(qint64 elapsedMs);

} // namespace brisq::app::splash
