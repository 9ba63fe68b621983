/*
 * Draws a row of rounded dots, the current one wide, and animates width changes on the shared
 * animation clock. setCurrent records the previous and the new index and, when animated, a start
 * time, then attaches the widget to the clock. Each paint asks widthOf for widths blended by the
 * elapsed time, and the widget detaches once kDotsMoveMs have passed.
 */
#include "apps/pro/onboarding/PageDots.h"

#include "apps/pro/onboarding/OnboardingMotion.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "platform/ui/AnimationClock.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brisq::app {

namespace {
constexpr double kWide = 22;
constexpr double kNarrow = 7;
constexpr double kHeight = 7;
constexpr double kGap = 6;
} // namespace

PageDots::PageDots(int count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("onboardingDots"));
    setFixedSize(sizeHint());
}

QSize PageDots::sizeHint() const
{
    // Room for one wide dot, the others narrow, and the gaps: with 7 dots, 22 + 6 × 7 + 6 × 6 =
    // 100 wide by 7 high. A blend only moves width from one dot to another, so the row keeps this
    // width.
    const double width = kWide + (m_count - 1) * kNarrow + (m_count - 1) * kGap;
    return {int(std::ceil(width)), int(kHeight)};
}

void PageDots::setCurrent(int index, bool animated)
{
    // A repeated, negative or too large index is ignored.
    if (index == m_current || index < 0 || index >= m_count)
        return;
    // A change during a move blends from the previous target: the row keeps its width.
    m_previous = m_current;
    m_current = index;
    if (animated) {
        m_startedAt = ui::AnimationClock::instance()->now();
        ui::AnimationClock::instance()->attach(this);
    } else if (m_startedAt >= 0) {
        m_startedAt = -1;
        ui::AnimationClock::instance()->detach(this);
    }
    update();
}

double PageDots::widthOf(int index) const
{
    const double target = index == m_current ? kWide : kNarrow;
    if (m_startedAt < 0)
        return target;
    const double source = index == m_previous ? kWide : kNarrow;
    const double t = std::clamp(
        double(ui::AnimationClock::instance()->now() - m_startedAt) / kDotsMoveMs, 0.0, 1.0);
    static const QEasingCurve curve = onboardingEaseInOut();
    // If the curve gives 0.5 half way, the incoming and the outgoing dot are both 7 + 15 × 0.5 =
    // 14.5 wide.
    return source + (target - source) * curve.valueForProgress(t);
}

void PageDots::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    double x = 0;
    for (int i = 0; i < m_count; ++i) {
        const double w = widthOf(i);
        p.setBrush(i == m_current ? c.accent : c.border);
        p.drawRoundedRect(QRectF(x, 0, w, kHeight), 3.5, 3.5);
        x += w + kGap;
    }
    // The detach waits for a paint past the duration, so the last frame drawn uses t clamped to 1,
    // the target widths.
    if (m_startedAt >= 0 && ui::AnimationClock::instance()->now() - m_startedAt >= kDotsMoveMs) {
        m_startedAt = -1;
        ui::AnimationClock::instance()->detach(this);
    }
}

} // namespace brisq::app
