#include "apps/pro/widgets/duruvav/HueValuePicker.h"

#include "apps/pro/theme/AppThemeColors.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace brisq::app {

namespace {
constexpr int kHueStops = 6;

QColor hsv(double hue, double saturation, double value)
{
    return QColor::fromHsvF(float(std::clamp(hue, 0.0, 359.999) / 360.0), float(saturation),
                            float(value))
        .toRgb();
}
} // namespace

HueValuePicker::HueValuePicker(QWidget *parent, const st::ColorPickerStyle &style)
    : QWidget(parent)
    , m_style(&style)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::CrossCursor);
}

QColor HueValuePicker::color() const
{
    // Hue, saturation and value do not hold every 8-bit colour exactly.
    return m_given.isValid() ? m_given : hsv(m_hue, m_saturation, m_value);
}

void HueValuePicker::setColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    if (rgb.rgb() == this->color().rgb())
        return;
    m_given = rgb;
    const QColor asHsv = rgb.toHsv();
    if (asHsv.hsvHueF() >= 0)
        m_hue = asHsv.hsvHueF() * 360.0;
    m_saturation = asHsv.hsvSaturationF();
    m_value = asHsv.valueF();
    update();
}

QRectF HueValuePicker::areaRect() const
{
    const double thumb = m_style->thumbRadius;
    const double areaHeight = height() * m_style->areaShare;
    return QRectF(thumb, thumb, width() - 2 * thumb, areaHeight - 2 * thumb);
}

QRectF HueValuePicker::hueRect() const
{
    const QRectF area = areaRect();
    return QRectF(area.left(), area.bottom() + m_style->thumbRadius + m_style->hueGap, area.width(),
                  m_style->hueHeight);
}

void HueValuePicker::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = areaRect();
    const double radius = m_style->areaRadius;

    QPainterPath areaShape;
    areaShape.addRoundedRect(area, radius, radius);
    QLinearGradient saturation(area.topLeft(), area.topRight());
    saturation.setColorAt(0, Qt::white);
    saturation.setColorAt(1, hsv(m_hue, 1, 1));
    painter.fillPath(areaShape, saturation);
    QLinearGradient value(area.topLeft(), area.bottomLeft());
    value.setColorAt(0, QColor(0, 0, 0, 0));
    value.setColorAt(1, Qt::black);
    painter.fillPath(areaShape, value);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(areaShape);

    const QRectF hue = hueRect();
    QLinearGradient hues(hue.topLeft(), hue.topRight());
    for (int i = 0; i <= kHueStops; ++i)
        hues.setColorAt(double(i) / kHueStops, hsv(360.0 * i / kHueStops, 1, 1));
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(hues);
    painter.drawRoundedRect(hue, hue.height() / 2, hue.height() / 2);

    // Thumbs: a ring in white over a darker outline, filled with what they point at.
    const auto thumb = [&](QPointF centre, const QColor &fill) {
        painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, float(m_style->thumbOutlineOpacity)),
                            m_style->thumbRing + m_style->thumbOutline));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, m_style->thumbRadius, m_style->thumbRadius);
        painter.setPen(QPen(Qt::white, m_style->thumbRing));
        painter.setBrush(fill);
        painter.drawEllipse(centre, m_style->thumbRadius, m_style->thumbRadius);
    };
    thumb(QPointF(area.left() + m_saturation * area.width(), area.top() + (1 - m_value) * area.height()),
          color());
    thumb(QPointF(hue.left() + m_hue / 360.0 * hue.width(), hue.center().y()), hsv(m_hue, 1, 1));
}

void HueValuePicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = event->position();
    const double reach = m_style->thumbRadius;
    if (areaRect().adjusted(-reach, -reach, reach, reach).contains(point))
        m_drag = Drag::Area;
    else if (hueRect().adjusted(-reach, -reach, reach, reach).contains(point))
        m_drag = Drag::Hue;
    dragTo(point);
}

void HueValuePicker::mouseMoveEvent(QMouseEvent *event)
{
    dragTo(event->position());
}

void HueValuePicker::mouseReleaseEvent(QMouseEvent *)
{
    m_drag = Drag::None;
}

void HueValuePicker::dragTo(QPointF point)
{
    const QColor before = color();
    if (m_drag == Drag::Area) {
        const QRectF area = areaRect();
        m_saturation = std::clamp((point.x() - area.left()) / area.width(), 0.0, 1.0);
        m_value = 1 - std::clamp((point.y() - area.top()) / area.height(), 0.0, 1.0);
    } else if (m_drag == Drag::Hue) {
        const QRectF hue = hueRect();
        m_hue = 360.0 * std::clamp((point.x() - hue.left()) / hue.width(), 0.0, 1.0);
    } else {
        return;
    }
    m_given = QColor();
    update();
    if (color() != before)
        Q_EMIT colorChanged(color());
}

} // namespace brisq::app
