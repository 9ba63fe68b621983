#pragma once

#include <QWidget>

namespace brisq::app {

// A tour's progress: one dot per step, the current one elongated in the tour colour, the
// others in the tour colour at 22 %; a change of step resizes them over 200 ms.
class CoachProgressDots : public QWidget {
    Q_OBJECT
public:
    CoachProgressDots(int count, int current, QWidget *parent = nullptr);

    int count() const { return m_count; }
    int current() const { return m_current; }
    // Animated from the step shown before (the overlay keeps one row across steps).
    void setCurrent(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double widthOf(int index) const;

    int m_count;
    int m_current;
    int m_previous;
    qint64 m_startedAt = -1;
};

} // namespace brisq::app
