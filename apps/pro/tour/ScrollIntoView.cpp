/*
 * Finds the nearest scroll area around a widget and animates its vertical bar so the widget sits
 * at a fixed share of the visible height. The scroll position is clamped to the bar's range.
 */
#include "apps/pro/tour/ScrollIntoView.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace brisq::app {

namespace {
constexpr double kAlignment = 0.4;
constexpr int kDurationMs = 300;
} // namespace

bool scrollIntoView(QWidget *target)
{
    QScrollArea *area = nullptr;
    // The search starts at the parent, so a target that is itself a scroll area is not chosen; the
    // loop stops at the first QScrollArea found going up.
    for (QWidget *w = target ? target->parentWidget() : nullptr; w && !area;
         w = w->parentWidget())
        area = qobject_cast<QScrollArea *>(w);
    // The target must lie inside the area's content widget, because mapTo below measures positions
    // in that widget's coordinates.
    if (!area || !area->widget() || !area->widget()->isAncestorOf(target))
        return false;
    QScrollBar *bar = area->verticalScrollBar();
    const int top = target->mapTo(area->widget(), QPoint(0, 0)).y();
    // room is the viewport height not covered by the target. For example, a 600 px viewport and a
    // 100 px target leave 500, and a target whose top is at 1000 gives wanted = 1000 − 0.4 × 500 =
    // 800, so its top lands 200 px below the viewport's top. A target taller than the viewport
    // makes room negative, which scrolls past its top.
    const int room = area->viewport()->height() - target->height();
    const int wanted =
        std::clamp(int(top - kAlignment * room), bar->minimum(), bar->maximum());
    if (wanted == bar->value())
        return false;
    // The animation is a child of the bar and deletes itself when it stops. Animating value drives
    // the area's scrolling just as dragging the bar would.
    auto *move = new QPropertyAnimation(bar, "value", bar);
    move->setDuration(kDurationMs);
    move->setEasingCurve(QEasingCurve::InOutCubic);
    move->setStartValue(bar->value());
    move->setEndValue(wanted);
    move->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

} // namespace brisq::app
