#pragma once

#include "apps/pro/screens/splash/SplashMotion.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace brisq::app {

class ClockAnimation;

// The animated backdrop of the splash and of the start-up loading screen: the ink ground with
// its glow from below, the turning sun mark, the "Brisqueval" wordmark with its "PRO" row, and
// at the foot a progress bar or a given widget. Everything moves with the animation clock: the
// 1.7 s intro from the first time the backdrop is shown, and one turn of the mark per 120 s.
class SplashBackdrop : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMarkSize = 124;
    static constexpr int kGlowSize = 320;
    static constexpr int kMarkToWordmark = 34;
    static constexpr int kBarWidth = 180;
    static constexpr int kBarHeight = 2;
    static constexpr int kSideMargin = 32;
    static constexpr int kBottomMargin = 48;

    explicit SplashBackdrop(QWidget *parent = nullptr);

    // Shows the widget at the foot in place of the progress bar; nullptr shows the bar again.
    // The backdrop becomes the widget's parent; a widget set aside is hidden, not deleted.
    void setBottomWidget(QWidget *widget);
    QWidget *bottomWidget() const { return m_bottom; }

    // While it runs the mark grows by 4 %. Not owned; may be destroyed first.
    void setExitAnimation(ClockAnimation *exit);

    // The intro starts when the backdrop is first shown; the gallery and tests may place its
    // start elsewhere on the animation clock to show a chosen instant.
    void setIntroStart(qint64 clockMs);
    splash::IntroValues introValues() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBottomWidget();
    double liftAboveBottomWidget() const;
    void paintGround(QPainter &painter);
    void paintSunGlow(QPainter &painter, const QPointF &centre, double glow);
    void paintSunMark(QPainter &painter, const QPointF &centre, double mark, qint64 now);
    void paintWordmark(QPainter &painter, double top, double reveal, double label);
    void paintProgress(QPainter &painter, double progress);
    const QImage &sunMarkImage(qreal ratio);

    QPointer<QWidget> m_bottom;
    QPointer<ClockAnimation> m_exit;
    std::optional<qint64> m_introStart;
    QPixmap m_ground; // the glow from below depends on the size only
    QImage m_markImage;
};

} // namespace brisq::app
