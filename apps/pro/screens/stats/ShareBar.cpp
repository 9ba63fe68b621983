/*
 * Paints a horizontal rounded bar. The whole widget is filled in the track colour, then a
 * left-aligned part of width share × width is drawn in the fill colour. Both colours are resolved
 * against the widget's theme at each paint.
 */
#include "apps/pro/screens/stats/ShareBar.h"

#include <QPainter>

#include <algorithm>

namespace brisq::app {

// The share is clamped to 0 to 1 here. An invalid track colour falls back to the surfaceVariant
// role.
ShareBar::ShareBar(double share, KitColor fill, KitColor track, QWidget *parent,
                   const st::ShareBarStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_share(std::clamp(share, 0.0, 1.0))
    , m_fill(fill)
    , m_track(track.isValid() ? track : KitColor(&AppThemeColors::surfaceVariant))
{
    setFixedHeight(style.height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShareBar::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF whole = rect();
    // The radius is capped at half the height, so a short bar still draws as a pill. For example,
    // height 6 with a style radius of 8 gives a radius of 3.
    const double radius = std::min(m_style->radius, whole.height() / 2);
    painter.setBrush(m_track.resolve(colors));
    painter.drawRoundedRect(whole, radius, radius);
    if (m_share <= 0)
        return;
    QRectF filled = whole;
    filled.setWidth(whole.width() * m_share);
    painter.setBrush(m_fill.resolve(colors));
    painter.drawRoundedRect(filled, radius, radius);
}

} // namespace brisq::app
