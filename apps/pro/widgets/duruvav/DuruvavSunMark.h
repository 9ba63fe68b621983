#pragma once

#include <QColor>
#include <QList>
#include <QPainter>
#include <QWidget>

#include <optional>

namespace brisq::app {

// The brand's sun on a 24-unit square: a disc of radius 4.6 (flat, or a vertical gradient
// from (12, 1.6) to (12, 22.4)) and twelve rays from radius 7.4 to 10.4, stroke 1.7, round
// caps. Without a colour it takes the theme's gold.
class DuruvavSunMark : public QWidget {
    Q_OBJECT
public:
    explicit DuruvavSunMark(int size, std::optional<QColor> color = std::nullopt,
                            QWidget *parent = nullptr);

    void setColor(std::optional<QColor> color);
    // Gradient colours for the disc, with their stops (evenly spread when none are given).
    void setDiscGradient(const QList<QColor> &colors, const QList<double> &stops = {});

    static void paint(QPainter &painter, const QRectF &box, const QColor &rayColor,
                      const QList<QColor> &discColors, const QList<double> &stops);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    std::optional<QColor> m_color;
    QList<QColor> m_gradient;
    QList<double> m_stops;
};

} // namespace brisq::app
