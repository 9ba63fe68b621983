/*
 * Keeps the start time of one run on the shared animation clock and turns the time since then into
 * a clamped fraction.
 */
#include "apps/pro/screens/splash/ClockAnimation.h"

#include "platform/ui/AnimationClock.h"

#include <algorithm>

namespace brisq::app {

ClockAnimation::ClockAnimation(qint64 durationMs, QObject *parent)
    : QObject(parent)
    , m_durationMs(std::max<qint64>(1, durationMs))
{
}

void ClockAnimation::forward()
{
    if (m_started)
        return;
    m_started = true;
    m_start = ui::AnimationClock::instance()->now();
}

double ClockAnimation::value() const
{
    if (!m_started)
        return 0.0;
    const qint64 elapsed = ui::AnimationClock::instance()->now() - m_start;
    return std::clamp(double(elapsed) / double(m_durationMs), 0.0, 1.0);
}

} // namespace brisq::app
