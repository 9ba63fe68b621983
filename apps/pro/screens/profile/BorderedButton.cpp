/*
 * Paints a rounded box with a one-pixel border, filled with the surface colour or, while hovered,
 * with the theme colour that the hover member pointer names. It then calls paintMarks so that a
 * subclass can draw over the box.
 */
#include "apps/pro/screens/profile/BorderedButton.h"

#include <QPainter>

namespace brisq::app::profile {

BorderedButton::BorderedButton(double radius, QColor AppThemeColors::*hover,
                               QSizePolicy::Policy vertical, QWidget *parent)
    : KitButton(parent)
    , m_radius(radius)
    , m_hover(hover)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, vertical);
}

void BorderedButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.border, 1));
    p.setBrush(isHovered() ? c.*m_hover : c.surface);
    // The half-pixel inset keeps the one-pixel pen inside the widget, so the border is not clipped
    // at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    paintMarks(p, c);
}

void BorderedButton::paintMarks(QPainter &, const AppThemeColors &)
{
}

} // namespace brisq::app::profile
