#include "apps/pro/widgets/duruvav/DuruvavButton.h"

#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {

// The icon, the gap and the label, centred together in the box, in one colour; without a
// label the icon alone, centred.
void paintIconLabel(QPainter &p, const QRectF &box, const Glyph &icon, int iconSize, int gap,
                    const QString &label, const QFont &font, const QColor &color)
{
    p.setFont(font);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const double iconWidth = icon.isNull() ? 0 : label.isEmpty() ? iconSize : iconSize + gap;
    double x = box.center().x() - (iconWidth + textWidth) / 2;
    if (!icon.isNull()) {
        icon.paint(p, QRectF(x, box.center().y() - iconSize / 2.0, iconSize, iconSize), color);
        x += iconWidth;
    }
    if (label.isEmpty())
        return;
    p.setPen(color);
    p.drawText(QRectF(x, box.top(), textWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
               label);
}

} // namespace

DuruvavButton::DuruvavButton(const st::ButtonStyle &style, Glyph icon, const QString &label,
                             QWidget *parent)
    : KitButton(parent)
    , m_style(&style)
    , m_icon(std::move(icon))
{
    setText(label);
    setAccessibleName(label);
    if (style.width > 0 && style.height > 0)
        setFixedSize(style.width, style.height);
    else if (style.height > 0)
        setFixedHeight(style.height);
    setFullWidth(style.expanding);
}

void DuruvavButton::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void DuruvavButton::setFullWidth(bool fullWidth)
{
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DuruvavButton::sizeHint() const
{
    const st::ButtonStyle &s = *m_style;
    const QFontMetricsF fm(s.font.font());
    const QMargins &pad = s.padding;
    const double iconWidth = m_icon.isNull() ? 0 : s.iconSize + s.iconGap;
    const int width =
        s.width > 0 ? s.width
                    : qCeil(iconWidth + fm.horizontalAdvance(text())) + pad.left() + pad.right();
    const int height =
        s.height > 0 ? s.height
                     : qCeil(qMax(fm.height(), double(s.iconSize))) + pad.top() + pad.bottom();
    return {width, height};
}

QSize DuruvavButton::minimumSizeHint() const
{
    return m_style->minWidth > 0 ? QSize(m_style->minWidth, sizeHint().height()) : sizeHint();
}

void DuruvavButton::paintEvent(QPaintEvent *)
{
    const st::ButtonStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled() && s.disabled == st::DisabledLook::Dimmed)
        p.setOpacity(0.5);
    const QRectF box(rect());
    const bool active = isHovered() || isDown();
    if (s.fill == st::ButtonFill::Sky) {
        kit::paintSkyFill(p, box, s.radius);
        if (active) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit::withAlpha(c.onSky, isDown() ? 0.2 : 0.12));
            p.drawRoundedRect(box, s.radius, s.radius);
        }
    } else {
        QColor border = c.border;
        QColor fill = c.surface;
        if (s.fill == st::ButtonFill::AuthSecondary) {
            const DuruvavAuthPalette palette = DuruvavAuthPalette::of(this);
            border = palette.secondaryBorder;
            fill = palette.secondaryFill;
        }
        p.setPen(QPen(border, 1));
        p.setBrush(active ? c.surfaceVariant : fill);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), s.radius, s.radius);
    }
    const QColor ink = !isEnabled() && s.disabled == st::DisabledLook::DisabledText ? c.textDisabled
                                                                                    : c.*s.content;
    paintIconLabel(p, box, m_icon, s.iconSize, s.iconGap, text(), s.font.font(), ink);
    if (hasFocus())
        kit::paintFocusRing(p, box, s.radius);
}

} // namespace brisq::app
