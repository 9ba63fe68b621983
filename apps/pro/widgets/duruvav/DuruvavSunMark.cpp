/*
 * Draws the sun mark either as a widget of fixed square size or through the static paint() onto
 * any painter and box. paintEvent() picks the ray colour, the widget's own or else the theme's
 * gold, and passes along the stored disc gradient colours and stops.
 */
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"

#include "apps/pro/theme/AppThemeColors.h"

#include <QLinearGradient>

#include <cmath>
#include <numbers>

namespace brisq::app {

DuruvavSunMark::DuruvavSunMark(int size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(std::move(color))
{
    // The widget is fixed at size × size, matching sizeHint().
    setFixedSize(size, size);
}

void DuruvavSunMark::setColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    update();
}

void DuruvavSunMark::setDiscGradient(const QList<QColor> &colors, const QList<double> &stops)
{
    m_gradient = colors;
    m_stops = stops;
    update();
}

void DuruvavSunMark::paint(QPainter &p, const QRectF &box, const QColor &rayColor,
                           const QList<QColor> &discColors, const QList<double> &stops)
{
    // Drawing happens in a 24-unit square centred in the box and scaled to its shorter side. For
    // example, a 48 × 32 box gives a unit of 32 / 24, with the square centred horizontally.
    const double unit = qMin(box.width(), box.height()) / 24.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center() - QPointF(12 * unit, 12 * unit));
    p.scale(unit, unit);
    // A gradient needs two colours or more; one colour paints a flat disc, and no colours fall
    // back to the ray colour.
    if (discColors.size() >= 2) {
        QLinearGradient gradient(QPointF(12, 1.6), QPointF(12, 22.4));
        for (qsizetype i = 0; i < discColors.size(); ++i) {
            // Colours without a stop are spread evenly, so three colours with no stops go at 0,
            // 0.5 and 1. Every stop is clamped to the 0 to 1 range.
            const double stop = i < stops.size() ? stops[i] : double(i) / (discColors.size() - 1);
            gradient.setColorAt(std::clamp(stop, 0.0, 1.0), discColors[i]);
        }
        p.setBrush(gradient);
    } else {
        p.setBrush(discColors.isEmpty() ? rayColor : discColors.first());
    }
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 12), 4.6, 4.6);
    p.setPen(QPen(rayColor, 1.7, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays at 30° steps, starting along the positive x axis.
        const double a = i * std::numbers::pi / 6;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(QPointF(12, 12) + dir * 7.4, QPointF(12, 12) + dir * 10.4);
    }
    p.restore();
}

void DuruvavSunMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor color = m_color.value_or(AppThemeColors::of(this).gold);
    paint(p, QRectF(rect()), color, m_gradient, m_stops);
}

} // namespace brisq::app
