#include "apps/pro/widgets/duruvav/KitStyle.h"

#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/DuruvavSky.h"
#include "platform/ui/UiTheme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace brisq::app::kit {

bool isDark()
{
    const ThemeProvider *theme = ThemeProvider::instance();
    return theme && theme->isDark();
}

QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

QFont bodyFont(double pixelSize, int weight)
{
    QFont font(shared::AppFonts::kSans);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont styleFont(const shared::TextStyle &style)
{
    return style.applyTo(bodyFont(14));
}

QString labelText(const QString &text)
{
    return text.toUpper();
}

void onThemeChanged(QWidget *widget, std::function<void()> apply)
{
    apply();
    QObject::connect(ui::UiTheme::instance(), &ui::UiTheme::changed, widget,
                     [apply = std::move(apply)]() { apply(); });
}

QBrush skyBrush(const QRectF &rect)
{
    if (isDark())
        return AppThemeColors::dark().sky;
    return DuruvavSky::gradient(rect);
}

void paintSkyFill(QPainter &painter, const QRectF &rect, qreal radius)
{
    const qreal r = qMin(radius, qMin(rect.width(), rect.height()) / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(skyBrush(rect));
    painter.drawRoundedRect(rect, r, r);
    painter.restore();
}

void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius)
{
    const auto &c = AppThemeColors::of();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(c.skyText, 1.5));
    const QRectF ring = rect.adjusted(0.75, 0.75, -0.75, -0.75);
    const qreal r = qMin(radius, qMin(ring.width(), ring.height()) / 2);
    painter.drawRoundedRect(ring, r, r);
    painter.restore();
}

QString elided(const QPainter &painter, const QString &text, qreal width)
{
    return QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, width);
}

} // namespace brisq::app::kit
