#pragma once

#include "apps/pro/tour/CoachCardPlacement.h"
#include "apps/pro/tour/CoachMarkCard.h"
#include "apps/pro/tour/CoachMarkStep.h"
#include "platform/ui/Layer.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace brisq::app {


// The dimmed screen of a guided tour: the overlay area under 80 % black, with a rounded hole
// around the step's target and the step's card anchored above or below it; without a
// measurable target the whole area is dimmed and the card is centred. It takes every click and
// key (nothing underneath can be used while a tour shows) and is closed by its tour only.
//
//   auto *overlay = new CoachMarkOverlay(area);
//   overlay->showStep(steps, 0);
//   ui::OverlayHost::of(area)->open(overlay);
class CoachMarkOverlay : public ui::Layer {
    Q_OBJECT
public:
    explicit CoachMarkOverlay(QWidget *area);

    // Shows the step at `index` (a new card) and measures its target.
    void showStep(const QList<CoachMarkStep> &steps, int index);
    // Measures the target again (after it moved, scrolled or was built) and repaints.
    void remeasure();

    int stepIndex() const { return m_index; }
    int stepCount() const { return int(m_steps.size()); }
    // The spotlight's hole in the overlay's coordinates (the target grown by its padding);
    // none when the card is centred.
    std::optional<QRect> spotlight() const { return m_spotlight; }
    CoachMarkCard *card() const { return m_card; }

Q_SIGNALS:
    void nextRequested();
    void skipRequested();

protected:
    QRect panelGeometry(const QRect &area) const override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchTarget(QWidget *target);
    std::optional<QRect> measureTarget(const CoachMarkStep &step) const;

    QWidget *m_slot;
    QPointer<CoachMarkCard> m_card;
    QList<CoachMarkStep> m_steps;
    int m_index = 0;
    std::optional<QRect> m_spotlight;
    // The step's target widget and its parents, watched so the spotlight follows the target
    // when its screen lays out again after the step showed.
    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
    bool m_remeasurePending = false;
    mutable std::optional<CoachCardPlacement> m_placement;
};

} // namespace brisq::app
