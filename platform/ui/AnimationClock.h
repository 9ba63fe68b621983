#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace brisq::ui {

// The one clock behind every animation of the kit. Animated widgets read now() in their
// paintEvent and derive their progress from it; the clock repaints the widgets attached to it
// about sixty times a second, and only runs while something is attached or subscribed.
//
// Tests and the gallery freeze it (setFrozen) and move it by hand (advance), so that a frame is
// reproducible.
class AnimationClock : public QObject {
    Q_OBJECT
public:
    static AnimationClock *instance();

    qint64 now() const; // milliseconds since the clock started (or the frozen time)

    // The widget is repainted on every tick while it exists; detach or destroy it to stop.
    void attach(QWidget *widget);
    void detach(QWidget *widget);

    // Listeners of ticked() hold a subscription for as long as they need ticks.
    void subscribe();
    void unsubscribe();

    void setFrozen(bool frozen, qint64 at = 0);
    bool isFrozen() const { return m_frozen; }
    void advance(qint64 ms); // frozen clock only: moves time and ticks once

Q_SIGNALS:
    void ticked(qint64 now);

private:
    AnimationClock();
    void tick();
    void updateRunning();

    QElapsedTimer m_elapsed;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_widgets;
    int m_subscribers = 0;
    bool m_frozen = false;
    qint64 m_frozenAt = 0;
};

} // namespace brisq::ui
