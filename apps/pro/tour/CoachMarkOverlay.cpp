/*
 * Shows a tour's steps one at a time as a layer over the whole area. For each step it measures the
 * target into a spotlight rectangle, picks the anchored or centred card style from whether that
 * worked, and puts a new card in the layer's slot. The Layer base gets the card's box from
 * panelGeometry, which also records the anchored placement that paintEvent uses to draw the caret.
 * Moves, resizes, shows and hides of the target and its parents become one queued remeasure, and a
 * remeasure that finds or loses the target rebuilds the card through showStep.
 */
#include "apps/pro/tour/CoachMarkOverlay.h"

#include "apps/pro/tour/CoachMarkCard.h"
#include "apps/pro/tour/SpotlightPainter.h"
#include "platform/ui/LayerPanel.h"
#include "platform/ui/UiTheme.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace brisq::app {

// The base is built around a fresh QWidget, and m_slot is then taken from content(); the card
// lives inside this slot.
CoachMarkOverlay::CoachMarkOverlay(QWidget *area)
    : ui::Layer(ui::LayerKind::Spotlight, new QWidget, area)
    , m_slot(content())
{
    setObjectName(QStringLiteral("coachMarkOverlay"));
    setDismissible(false);
    // Zero margins and spacing make the slot exactly the card's size, so the panel's height comes
    // from the card alone.
    auto *slotLayout = new QVBoxLayout(m_slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->setSpacing(0);
}

void CoachMarkOverlay::showStep(const QList<CoachMarkStep> &steps, int index)
{
    m_steps = steps;
    // The index is kept in range: 5 with 3 steps becomes 2, -1 becomes 0, and with no steps max(0,
    // -1) gives 0.
    m_index = std::clamp(index, 0, std::max(0, int(steps.size()) - 1));
    if (m_card) {
        // The old card may be the sender of the click that led here: it goes once idle.
        m_slot->layout()->removeWidget(m_card);
        // Taking the card out of the layout and hiding it now means it neither takes space nor
        // paints while it waits to be deleted.
        m_card->hide();
        m_card->deleteLater();
    }
    // With no steps the old card is gone and no new one is made, so panelGeometry returns an empty
    // rectangle.
    if (steps.isEmpty())
        return;
    const CoachMarkStep &step = m_steps.at(m_index);
    // A step that uses only targetRect passes nullptr, which drops the filters left by the
    // previous step's widget.
    watchTarget(step.target ? step.target() : nullptr);
    m_spotlight = measureTarget(step);
    // Whether a target was measured decides the card: anchored beside the hole, or centred over a
    // fully dimmed area.
    const st::CoachCardStyle &style = m_spotlight ? st::coachAnchoredCard : st::coachCentredCard;
    m_card = new CoachMarkCard(style, step, m_index, int(m_steps.size()), m_slot);
    connect(m_card, &CoachMarkCard::nextClicked, this, &CoachMarkOverlay::nextRequested);
    connect(m_card, &CoachMarkCard::skipClicked, this, &CoachMarkOverlay::skipRequested);
    m_slot->layout()->addWidget(m_card);
    // The panel's corners match the card's radius so they agree with the shadow that paintEvent
    // draws at that radius.
    panel()->setCorners(style.radius, style.radius);
    relayout();
    update();
}

void CoachMarkOverlay::remeasure()
{
    if (m_steps.isEmpty())
        return;
    // Only gaining or losing the target needs a new card; a target that just moved keeps its card
    // and only moves the hole.
    const std::optional<QRect> measured = measureTarget(m_steps.at(m_index));
    // A target found or lost changes the kind of card.
    if (measured.has_value() != m_spotlight.has_value()) {
        showStep(m_steps, m_index);
        return;
    }
    m_spotlight = measured;
    relayout();
    update();
}

// The hole is the target in overlay coordinates, grown by padding: a 100×40 widget with the
// default 6 px on each side gives 112×52. The test for being inside the area is made before the
// padding is added.
std::optional<QRect> CoachMarkOverlay::measureTarget(const CoachMarkStep &step) const
{
    std::optional<QRect> target;
    if (step.target) {
        const QWidget *widget = step.target();
        // The widget must be shown, have a size, and share this overlay's top-level window,
        // otherwise mapping it through global coordinates would point at the wrong place.
        if (widget && widget->isVisible() && !widget->size().isEmpty() &&
            widget->window() == window())
            target = QRect(mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
    } else if (step.targetRect) {
        // targetRect is used only when no target function is set; a target function that returns
        // nullptr does not fall back to it.
        if (const std::optional<QRect> global = step.targetRect(); global && !global->isEmpty())
            target = QRect(mapFromGlobal(global->topLeft()), global->size());
    }
    // A target outside the area (scrolled away, another window) cannot be pointed at.
    if (!target || !rect().intersects(*target))
        return std::nullopt;
    return target->marginsAdded(step.padding);
}

QRect CoachMarkOverlay::panelGeometry(const QRect &area) const
{
    // m_placement is mutable because this is a const override; a centred card leaves it empty, and
    // then paintEvent draws no caret.
    m_placement.reset();
    if (!m_card)
        return {};
    const st::CoachCardStyle &style = m_card->style();
    if (style.centred) {
        const int width =
            std::max(0, std::min(area.width() - 2 * style.margin, style.maxWidth));
        const int height = std::min(panel()->heightForWidth(width), area.height());
        return QRect(area.left() + (area.width() - width) / 2,
                     area.top() + (area.height() - height) / 2, width, std::max(0, height));
    }
    const int caret = st::coachMark.caret;
    const int cardHeight = panel()->heightForWidth(style.width);
    // The box asked for is the card plus the caret strip. placeAnchoredCard chooses its position
    // and whether it lies below the target.
    m_placement = placeAnchoredCard(area.size(), m_spotlight.value_or(QRect()),
                                    QSize(style.width, cardHeight + caret), st::coachMark.gap);
    // The caret takes the strip of the box that faces the target.
    return m_placement->box.adjusted(0, m_placement->below ? caret : 0, 0,
                                     m_placement->below ? 0 : -caret);
}

void CoachMarkOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &s = st::coachMark;
    paintSpotlight(p, rect(), m_spotlight, s);
    if (!m_card)
        return;
    // The shadow and caret follow the panel's actual geometry, so both track the box that
    // panelGeometry returned.
    const QRect card = panel()->geometry();
    paintCardShadow(p, card, m_card->style().radius, s);
    if (m_placement && m_spotlight) {
        const int caret = s.caret;
        // Centred on the target, kept clear of the card's rounded corners.
        const double margin = m_card->style().radius + caret / 2.0;
        // If radius were 12 and caret 10, then margin is 17: a target centred at x 5 over a card
        // running from 20 to 299 puts the caret at 37.
        const double x = std::clamp(double(m_spotlight->center().x()), card.left() + margin,
                                    card.right() - margin);
        // QRect::bottom() is inclusive, so bottom()+1 is the first row under the card. The fill
        // uses the theme surface colour so it blends with the card.
        paintCaret(p, x, m_placement->below ? card.top() : card.bottom() + 1, caret,
                   m_placement->below, ui::UiTheme::style().surface);
    }
}

void CoachMarkOverlay::wheelEvent(QWheelEvent *event)
{
    // Accepting the wheel event stops it from reaching the parent widgets, so nothing under the
    // overlay scrolls.
    event->accept();
}

void CoachMarkOverlay::resizeEvent(QResizeEvent *event)
{
    ui::Layer::resizeEvent(event);
    // A new overlay size changes where the target maps in overlay coordinates.
    remeasure();
}

void CoachMarkOverlay::watchTarget(QWidget *target)
{
    // The same target keeps its filters, so showing a step again does not reinstall them.
    if (m_target == target)
        return;
    // QPointer turns parents deleted since then into null, so they are skipped.
    for (const QPointer<QWidget> &widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    m_target = target;
    // Parents are watched as well because a parent that moves or scrolls moves the target without
    // sending the target a Move event. The top-level window is not watched.
    for (QWidget *widget = target; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
}

bool CoachMarkOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWidgetType() && m_watched.contains(static_cast<QWidget *>(watched))) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // Measured once the screen is done (events come in bursts, some while widgets
            // are being hidden or deleted).
            if (!m_remeasurePending) {
                // The flag collapses a burst into one queued call. With this as the context, the
                // call is dropped if the overlay is deleted before it runs.
                m_remeasurePending = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_remeasurePending = false;
                        remeasure();
                    },
                    Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
    }
    // Events are only observed and never eaten, so the watched widgets still receive all of them.
    return ui::Layer::eventFilter(watched, event);
}

} // namespace brisq::app
