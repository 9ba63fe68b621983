/*
 * Two helpers for the availability sheets: one presents a widget as a draggable sheet through the
 * platform presenter, the other paints the rounded, bordered card drawn behind rows and panels.
 */
#include "apps/pro/screens/availability/SheetParts.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Presenter.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

namespace brisq::app::availability {

void openDraggableSheet(QWidget *context, QWidget *content, ui::SheetExtent extent)
{
    ui::SheetOptions options;
    options.draggable = extent;
    // The task is dropped: the caller neither waits for the sheet to close nor reads its result.
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        ui::Presenter(context).showSheet(content, options);
}

void paintCard(QWidget *widget, const QColor &fill)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double radius = st::availability.panelRadius;
    // The half-pixel inset keeps the one-pixel border line inside the widget's rect, so its
    // antialiased edge is not clipped.
    path.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(AppThemeColors::of(widget).border, 1));
    p.drawPath(path);
}

} // namespace brisq::app::availability
