#include "apps/pro/widgets/duruvav/DuruvavButtons.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {

// Icon, 8 of space and the label, centred in the box.
void paintIconLabel(QPainter &p, const QRectF &box, const Glyph &icon, int iconSize,
                    const QString &label, const QFont &font, const QColor &color)
{
    p.setFont(font);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const double iconWidth = icon.isNull() ? 0 : iconSize + 8;
    double x = box.center().x() - (iconWidth + textWidth) / 2;
    if (!icon.isNull()) {
        icon.paint(p, QRectF(x, box.center().y() - iconSize / 2.0, iconSize, iconSize), color);
        x += iconWidth;
    }
    p.setPen(color);
    p.drawText(QRectF(x, box.top(), textWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
               label);
}

QSize iconLabelSize(const Glyph &icon, const QString &label, const QFont &font, int padX, int padY)
{
    const QFontMetricsF fm(font);
    const double iconWidth = icon.isNull() ? 0 : 16 + 8;
    return {qCeil(iconWidth + fm.horizontalAdvance(label)) + 2 * padX,
            qCeil(qMax(fm.height(), 16.0)) + 2 * padY};
}

} // namespace

DuruvavActionButton::DuruvavActionButton(Glyph icon, const QString &label, QWidget *parent)
    : KitButton(parent)
    , m_icon(std::move(icon))
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DuruvavActionButton::setFullWidth(bool fullWidth)
{
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DuruvavActionButton::sizeHint() const
{
    return iconLabelSize(m_icon, text(), kit::bodyFont(13.5, 600), 16, 10);
}

void DuruvavActionButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const QRectF box(rect());
    kit::paintSkyFill(p, box, 6);
    if (isHovered() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(c.onSky, isDown() ? 0.2 : 0.12));
        p.drawRoundedRect(box, 6, 6);
    }
    paintIconLabel(p, box, m_icon, 16, text(), kit::bodyFont(13.5, 600), c.onSky);
    if (hasFocus())
        kit::paintFocusRing(p, box, 6);
}

DuruvavGhostButton::DuruvavGhostButton(Glyph icon, const QString &label, QWidget *parent)
    : KitButton(parent)
    , m_icon(std::move(icon))
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DuruvavGhostButton::sizeHint() const
{
    return iconLabelSize(m_icon, text(), kit::bodyFont(13, 600), 14, 9);
}

void DuruvavGhostButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c.border, 1));
    p.setBrush(isHovered() || isDown() ? c.surfaceVariant : c.surface);
    p.drawRoundedRect(box, 6, 6);
    paintIconLabel(p, QRectF(rect()), m_icon, 16, text(), kit::bodyFont(13, 600), c.skyText);
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), 6);
}

DuruvavIconButton::DuruvavIconButton(Glyph icon, const QString &tooltip, QWidget *parent)
    : KitButton(parent)
    , m_icon(std::move(icon))
{
    setFixedSize(32, 32);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

void DuruvavIconButton::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    p.setPen(QPen(c.border, 1));
    p.setBrush(isHovered() || isDown() ? c.surfaceVariant : c.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    m_icon.paint(p, QRectF(8.5, 8.5, 15, 15), c.textPrimary);
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), 5);
}

} // namespace brisq::app
