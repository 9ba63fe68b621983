#include "platform/ui/FadeIn.h"

#include "platform/ui/AnimationClock.h"

#include <QGraphicsOpacityEffect>

namespace brisq::ui {

void FadeIn::start(QWidget *widget, qint64 durationMs)
{
    if (widget)
        new FadeIn(widget, durationMs);
}

FadeIn::FadeIn(QWidget *widget, qint64 durationMs)
    : QObject(widget)
    , m_widget(widget)
    , m_start(AnimationClock::instance()->now())
    , m_durationMs(qMax<qint64>(1, durationMs))
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.0);
    widget->setGraphicsEffect(effect);
    auto *clock = AnimationClock::instance();
    clock->subscribe();
    connect(clock, &AnimationClock::ticked, this, &FadeIn::onTick);
}

FadeIn::~FadeIn()
{
    AnimationClock::instance()->unsubscribe();
}

void FadeIn::onTick(qint64 now)
{
    const double t = double(now - m_start) / double(m_durationMs);
    if (t >= 1.0) {
        disconnect(AnimationClock::instance(), nullptr, this, nullptr);
        m_widget->setGraphicsEffect(nullptr);
        deleteLater();
        return;
    }
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_widget->graphicsEffect()))
        effect->setOpacity(qMax(0.0, t));
}

} // namespace brisq::ui
