#pragma once

#include <QEasingCurve>
#include <QList>
#include <QWidget>

namespace brisq::app {

// A horizontal page view: the pages sit side by side and the view shows one at a time. The
// user changes page by dragging with the mouse (released past a fifth of the width, it goes on
// to the neighbour, else it settles back) or with the wheel; code moves it with animateTo.
// Moves are driven by the animation clock.
//
// currentIndex() is the page the view is on or heading to: it follows the nearest page while
// dragging and takes the target at once when a move starts.
class OnboardingPager : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPager(QWidget *parent = nullptr);
    ~OnboardingPager() override;

    // The pager takes ownership.
    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_index; }
    // Whether the pages are being dragged or animated (false after a jump).
    bool isMoving() const { return m_animating || m_dragging; }
    // Jumps without animation.
    void setCurrentIndex(int index);
    // Moves to the page over the duration; an index out of range is clamped.
    void animateTo(int index, qint64 durationMs);

Q_SIGNALS:
    void currentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setPosition(double position);
    void setIndex(int index);
    void layoutPages();
    void stopAnimation();
    void onTick(qint64 now);

    QList<QWidget *> m_pages;
    double m_position = 0; // in pages: 1.5 shows half of page 1 and half of page 2
    int m_index = 0;

    bool m_animating = false;
    double m_from = 0;
    double m_to = 0;
    qint64 m_startedAt = 0;
    qint64 m_durationMs = 0;
    QEasingCurve m_curve;

    bool m_dragging = false;
    double m_dragStartX = 0;
    double m_dragStartPosition = 0;
    int m_wheelAccumulated = 0;
};

} // namespace brisq::app
