/*
 * Lays out the pages by a fractional position and changes that position in two ways. Drags set it
 * directly, while releases, wheel steps and animateTo start a timed move that onTick eases from
 * the current position to the target on each animation clock tick. currentIndexChanged fires when
 * the target or the nearest dragged page changes, and the clock subscription is held only while a
 * move runs.
 */
#include "apps/pro/onboarding/OnboardingPager.h"

#include "apps/pro/onboarding/OnboardingMotion.h"
#include "platform/ui/AnimationClock.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace brisq::app {

namespace {
constexpr double kDragThreshold = 0.2; // of the width
constexpr int kWheelStep = 120;        // one notch of a mouse wheel
} // namespace

OnboardingPager::OnboardingPager(QWidget *parent)
    : QWidget(parent)
    , m_curve(onboardingEaseInOut())
{
    setObjectName(QStringLiteral("onboardingPager"));
    connect(ui::AnimationClock::instance(), &ui::AnimationClock::ticked, this,
            &OnboardingPager::onTick);
}

OnboardingPager::~OnboardingPager()
{
    // Releases the clock subscription if a move was still running when the pager is destroyed.
    stopAnimation();
}

void OnboardingPager::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.append(page);
    layoutPages();
}

void OnboardingPager::setCurrentIndex(int index)
{
    stopAnimation();
    // With no pages the upper bound is 0, so any index becomes 0.
    const int target = std::clamp(index, 0, qMax(0, count() - 1));
    setIndex(target);
    setPosition(target);
}

void OnboardingPager::animateTo(int index, qint64 durationMs)
{
    const int target = std::clamp(index, 0, qMax(0, count() - 1));
    // Subscribes only when no move is running, so a move that replaces another keeps a single
    // subscription, which stopAnimation releases once.
    if (!m_animating)
        ui::AnimationClock::instance()->subscribe();
    m_animating = true;
    // Starts from wherever the view is, so a move may begin partway between pages.
    m_from = m_position;
    m_to = target;
    m_startedAt = ui::AnimationClock::instance()->now();
    // At least 1 ms, so onTick never divides by zero.
    m_durationMs = qMax<qint64>(1, durationMs);
    setIndex(target);
}

void OnboardingPager::stopAnimation()
{
    if (!m_animating)
        return;
    m_animating = false;
    ui::AnimationClock::instance()->unsubscribe();
}

void OnboardingPager::onTick(qint64 now)
{
    if (!m_animating)
        return;
    // For a 380 ms move at 190 ms, t is 0.5 and this symmetric curve gives 0.5, so a move from
    // page 0 to page 1 shows position 0.5.
    const double t = std::clamp(double(now - m_startedAt) / double(m_durationMs), 0.0, 1.0);
    setPosition(m_from + (m_to - m_from) * m_curve.valueForProgress(t));
    if (t >= 1)
        stopAnimation();
}

void OnboardingPager::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT currentIndexChanged(index);
}

void OnboardingPager::setPosition(double position)
{
    m_position = std::clamp(position, 0.0, double(qMax(0, count() - 1)));
    layoutPages();
}

void OnboardingPager::layoutPages()
{
    const int w = width();
    for (int i = 0; i < count(); ++i) {
        const double offset = i - m_position;
        // With position 1.5 and width 400, page 1 sits at x = -200 and page 2 at x = 200; page 0,
        // at offset -1.5, is hidden.
        m_pages[i]->setGeometry(int(std::lround(offset * w)), 0, w, height());
        // Only pages in view are shown, so hidden pages take neither focus nor clicks.
        m_pages[i]->setVisible(std::abs(offset) < 1);
    }
}

void OnboardingPager::resizeEvent(QResizeEvent *)
{
    layoutPages();
}

void OnboardingPager::mousePressEvent(QMouseEvent *event)
{
    // Ignored so the press can reach the parent when there is nothing to drag to.
    if (event->button() != Qt::LeftButton || count() < 2) {
        event->ignore();
        return;
    }
    stopAnimation();
    m_dragging = true;
    m_dragStartX = event->position().x();
    m_dragStartPosition = m_position;
    event->accept();
}

void OnboardingPager::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || width() <= 0)
        return;
    const double dx = event->position().x() - m_dragStartX;
    setPosition(m_dragStartPosition - dx / width());
    // The index follows the nearest page during the drag.
    setIndex(int(std::lround(m_position)));
}

void OnboardingPager::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // Past the threshold into a page, the view goes on to it; short of it, it settles back.
    const double moved = m_position - m_dragStartPosition;
    // For example, a drag from 1 to 1.3 gives floor(2.1) = 2 and goes on, while a drag to 1.15
    // gives floor(1.95) = 1 and settles back. A drag that ends where it started just rounds.
    int target = int(std::lround(m_position));
    if (moved > 0)
        target = int(std::floor(m_position + 1 - kDragThreshold));
    else if (moved < 0)
        target = int(std::ceil(m_position - 1 + kDragThreshold));
    animateTo(target, kPageSettleMs);
    event->accept();
}

void OnboardingPager::wheelEvent(QWheelEvent *event)
{
    // While a move runs, wheel input is consumed and its partial sum is dropped, so one flick does
    // not skip several pages.
    if (m_animating || m_dragging) {
        m_wheelAccumulated = 0;
        event->accept();
        return;
    }
    const QPoint delta = event->angleDelta();
    // Horizontal scrolling moves the pages; a plain vertical wheel does too, downwards = next.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    m_wheelAccumulated += step;
    if (std::abs(m_wheelAccumulated) >= kWheelStep) {
        // A positive total goes back one page and a negative one goes forward; small deltas add up
        // until they reach a full notch.
        const int direction = m_wheelAccumulated > 0 ? -1 : 1;
        m_wheelAccumulated = 0;
        animateTo(m_index + direction, kPageSettleMs);
    }
    event->accept();
}

} // namespace brisq::app
