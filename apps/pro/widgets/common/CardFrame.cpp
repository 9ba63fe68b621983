#include "apps/pro/widgets/common/CardFrame.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"

#include <QPainter>
#include <QPainterPath>

namespace brisq::app {

void paintCard(QWidget *widget, const QColor &fill)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double radius = st::availability.panelRadius;
    path.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(AppThemeColors::of(widget).border, 1));
    p.drawPath(path);
}

CardFrame::CardFrame(QWidget *parent)
    : QWidget(parent)
{
}

void CardFrame::paintEvent(QPaintEvent *)
{
    paintCard(this, AppThemeColors::of(this).surface);
}

} // namespace brisq::app
