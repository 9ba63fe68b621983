#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace brisq::shared {

// The brand's sun drawn on a 24-unit grid: a pulsing disc and twelve rays whose highlight
// travels clockwise once per cycle. progress is 0 ≤ t < 1.
class SunLoaderPainter {
public:
    static constexpr qint64 kCycleMs = 1100;

    static double discOpacity(double t); // 0.62 … 0.82
    static double rayOpacity(int ray, double t);
    static void paint(QPainter &painter, const QSizeF &size, const QColor &color, double t);
};

// The animated loading indicator: a square of the given size (48 in the application), painted
// in one colour, repainted on every tick of the animation clock while it is shown.
class SunLoader : public QWidget {
    Q_OBJECT
public:
    explicit SunLoader(const QColor &color, int size = 48, QWidget *parent = nullptr);
    ~SunLoader() override;

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double progress() const; // from the animation clock

    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_size;
};

} // namespace brisq::shared
