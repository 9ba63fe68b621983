#pragma once

#include "apps/pro/theme/AppThemeColors.h"

#include <QtGlobal>

namespace brisq::app {

// A linear blend of the named colours from one palette to another, timed in the animation
// clock's milliseconds. It knows nothing of widgets: the theme holder asks it for the colours
// of a moment and for the step the blend has reached, and applies the costly stock-widget
// style only when the step changes.
class ThemeBlend {
public:
    static constexpr qint64 kDurationMs = 200;
    // How many times the stock widgets' style is regenerated during one blend; the last step
    // is the target itself.
    static constexpr int kSteps = 4;

    ThemeBlend() = default;
    ThemeBlend(const AppThemeColors &from, const AppThemeColors &to, qint64 startMs);

    double progress(qint64 nowMs) const; // 0 at the start, 1 from the end on
    int step(qint64 nowMs) const;        // 0 .. kSteps; kSteps once finished
    bool isFinished(qint64 nowMs) const { return step(nowMs) == kSteps; }

    // The colours at a moment: exactly the target once finished.
    AppThemeColors colorsAt(qint64 nowMs) const;

private:
    AppThemeColors m_from;
    AppThemeColors m_to;
    qint64 m_start = 0;
};

} // namespace brisq::app
