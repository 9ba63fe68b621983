/*
 * Paints a row of pill-shaped dots, sized from st::coachMark. The current dot is wide and solid,
 * the others narrow and faded. setCurrent records the previous index and a start time and attaches
 * the widget to ui::AnimationClock; paintEvent draws each dot's width from widthOf, which blends
 * from the old state to the new one, and detaches once dotMoveMs have passed. m_startedAt is -1
 * whenever no change is animating.
 */
#include "apps/pro/tour/CoachProgressDots.h"

#include "apps/pro/theme/KitStyles.h"
#include "platform/ui/AnimationClock.h"

#include <QPainter>

#include <algorithm>

namespace brisq::app {

// The count is never negative, but current is not checked. previous equals current, so the first
// paint shows no movement.
CoachProgressDots::CoachProgressDots(int count, int current, QWidget *parent)
    : QWidget(parent)
    , m_count(std::max(0, count))
    , m_current(current)
    , m_previous(current)
{
    setObjectName(QStringLiteral("coachProgressDots"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CoachProgressDots::setCurrent(int index)
{
    // Setting the index already shown does not restart the animation.
    if (index == m_current)
        return;
    m_previous = m_current;
    m_current = index;
    m_startedAt = ui::AnimationClock::instance()->now();
    ui::AnimationClock::instance()->attach(this);
    update();
}

QSize CoachProgressDots::sizeHint() const
{
    const auto &s = st::coachMark;
    if (m_count == 0)
        return {0, s.dotHeight};
    // With made-up sizes of 20 for the current dot, 6 for the others and a gap of 4, four dots
    // need 20 + 3 × 10 = 50 px.
    return {s.dotCurrent + (m_count - 1) * (s.dotOther + s.dotGap), s.dotHeight};
}

QSize CoachProgressDots::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the row; paintEvent then scales it down.
    return {0, st::coachMark.dotHeight};
}

double CoachProgressDots::widthOf(int index) const
{
    const auto &s = st::coachMark;
    const double target = index == m_current ? s.dotCurrent : s.dotOther;
    if (m_startedAt < 0)
        return target;
    // The dot that was current shrinks from dotCurrent and the new current dot grows to it. At 100
    // of 200 ms, t is 0.5, so a dot going from 6 to 20 is 13 wide.
    const double source = index == m_previous ? s.dotCurrent : s.dotOther;
    const double t = std::clamp(
        double(ui::AnimationClock::instance()->now() - m_startedAt) / s.dotMoveMs, 0.0, 1.0);
    return source + (target - source) * t;
}

void CoachProgressDots::paintEvent(QPaintEvent *)
{
    const auto &s = st::coachMark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The row shrinks to fit a narrow card.
    const double natural = sizeHint().width();
    // A 50 px row in a 40 px widget gets a scale of 0.8, which is applied to both widths and gaps
    // so the row fits.
    const double scale = natural > width() && natural > 0 ? width() / natural : 1.0;
    QColor other = QColor::fromRgba(s.tourColor);
    other.setAlphaF(float(s.dotOtherOpacity));
    const double y = (height() - s.dotHeight) / 2.0;
    double x = 0;
    for (int i = 0; i < m_count; ++i) {
        const double w = widthOf(i) * scale;
        p.setBrush(i == m_current ? QColor::fromRgba(s.tourColor) : other);
        p.drawRoundedRect(QRectF(x, y, w, s.dotHeight), s.dotHeight / 2.0, s.dotHeight / 2.0);
        x += w + s.dotGap * scale;
    }
    // The widget detaches only after a paint at t = 1, so the final widths have already been
    // drawn.
    if (m_startedAt >= 0 && ui::AnimationClock::instance()->now() - m_startedAt >= s.dotMoveMs) {
        m_startedAt = -1;
        ui::AnimationClock::instance()->detach(this);
    }
}

} // namespace brisq::app
