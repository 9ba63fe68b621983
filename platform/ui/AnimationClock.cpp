#include "platform/ui/AnimationClock.h"

namespace brisq::ui {

AnimationClock *AnimationClock::instance()
{
    static auto *clock = new AnimationClock;
    return clock;
}

AnimationClock::AnimationClock()
{
    m_elapsed.start();
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimationClock::tick);
}

qint64 AnimationClock::now() const
{
    return m_frozen ? m_frozenAt : m_elapsed.elapsed();
}

void AnimationClock::attach(QWidget *widget)
{
    if (!widget || m_widgets.contains(widget))
        return;
    m_widgets.append(widget);
    updateRunning();
}

void AnimationClock::detach(QWidget *widget)
{
    m_widgets.removeAll(widget);
    updateRunning();
}

void AnimationClock::subscribe()
{
    ++m_subscribers;
    updateRunning();
}

void AnimationClock::unsubscribe()
{
    m_subscribers = qMax(0, m_subscribers - 1);
    updateRunning();
}

void AnimationClock::setFrozen(bool frozen, qint64 at)
{
    m_frozen = frozen;
    m_frozenAt = at;
    updateRunning();
}

void AnimationClock::advance(qint64 ms)
{
    if (!m_frozen)
        return;
    m_frozenAt += ms;
    tick();
}

void AnimationClock::tick()
{
    m_widgets.removeAll(nullptr);
    for (const auto &widget : std::as_const(m_widgets)) {
        if (widget->isVisible())
            widget->update();
    }
    Q_EMIT ticked(now());
    updateRunning();
}

void AnimationClock::updateRunning()
{
    m_widgets.removeAll(nullptr);
    const bool wanted = !m_frozen && (!m_widgets.isEmpty() || m_subscribers > 0);
    if (wanted && !m_timer.isActive())
        m_timer.start();
    else if (!wanted && m_timer.isActive())
        m_timer.stop();
}

} // namespace brisq::ui
