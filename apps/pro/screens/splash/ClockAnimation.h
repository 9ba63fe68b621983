#pragma once

#include <QObject>

namespace brisq::app {

// A value running from 0 to 1 over a fixed duration of the animation clock once forward() is
// called (0 before, 1 after). It only keeps time: whoever paints reads value() and is
// repainted by the clock.
class ClockAnimation : public QObject {
    Q_OBJECT
public:
    explicit ClockAnimation(qint64 durationMs, QObject *parent = nullptr);

    // Starts the run from 0; a second call while running or after the end does nothing.
    void forward();
    bool isStarted() const { return m_started; }
    double value() const;

private:
    qint64 m_durationMs;
    qint64 m_start = 0;
    bool m_started = false;
};

} // namespace brisq::app
