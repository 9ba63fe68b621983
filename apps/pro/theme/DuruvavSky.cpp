#include "apps/pro/theme/DuruvavSky.h"

#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppThemeColors.h"

#include <QPainterPath>

namespace brisq::app {

namespace {
bool darkTheme()
{
    const ThemeProvider *provider = ThemeProvider::instance();
    return provider && provider->isDark();
}

QPainterPath rounded(const QRectF &rect, qreal radius)
{
    const qreal r = qMin(radius, qMin(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}
} // namespace

QLinearGradient DuruvavSky::gradient(const QRectF &rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0.0, QColor(0x33, 0x26, 0x23));
    g.setColorAt(0.3, QColor(0x52, 0x23, 0x1C));
    g.setColorAt(0.64, QColor(0x8E, 0x2F, 0x12));
    g.setColorAt(1.0, QColor(0xC4, 0x50, 0x1A));
    return g;
}

QBrush DuruvavSky::brush(const QRectF &rect)
{
    return darkTheme() ? QBrush(AppThemeColors::of().sky) : QBrush(gradient(rect));
}

void DuruvavSky::paintFill(QPainter &painter, const QRectF &rect, qreal radius, const QPen &border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = rounded(rect, radius);
    painter.fillPath(path, brush(rect));
    if (border.style() != Qt::NoPen) {
        painter.setPen(border);
        painter.drawPath(path);
    }
    painter.restore();
}

void DuruvavSky::paintWash(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = rounded(rect, 8);
    if (darkTheme()) {
        painter.fillPath(path, AppThemeColors::of().skyContainer);
    } else {
        QLinearGradient g(rect.topLeft(), rect.bottomRight());
        g.setColorAt(0.0, QColor(0xF5, 0xF0, 0xE8));
        g.setColorAt(1.0, QColor(0xFB, 0xEE, 0xE2));
        painter.fillPath(path, g);
    }
    painter.restore();
}

QColor DuruvavSky::dangerFill(bool enabled)
{
    const auto &c = AppThemeColors::of();
    return enabled ? c.danger : c.surfaceVariant;
}

} // namespace brisq::app
