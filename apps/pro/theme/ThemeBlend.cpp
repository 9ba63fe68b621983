/*
 * Maps a clock time to the blend's progress, step and colours, each derived from the time elapsed
 * since the start over the fixed duration.
 */
#include "apps/pro/theme/ThemeBlend.h"

#include <cmath>

namespace brisq::app {

ThemeBlend::ThemeBlend(const AppThemeColors &from, const AppThemeColors &to, qint64 startMs)
    : m_from(from)
    , m_to(to)
    , m_start(startMs)
{
}

double ThemeBlend::progress(qint64 nowMs) const
{
    return qBound(0.0, double(nowMs - m_start) / double(kDurationMs), 1.0);
}

int ThemeBlend::step(qint64 nowMs) const
{
    // For example, 120 of 200 ms gives progress 0.6, and 0.6 × 4 floors to step 2.
    return int(std::floor(progress(nowMs) * kSteps));
}

AppThemeColors ThemeBlend::colorsAt(qint64 nowMs) const
{
    return isFinished(nowMs) ? m_to : m_from.lerp(&m_to, progress(nowMs));
}

} // namespace brisq::app
