/*
 * Sizes and paints the floating action button as a pill whose corner radius is half its height.
 * With no label it is round, and with a label it widens to fit the icon and the label. The base
 * fill depends on kit::isDark(), and a translucent onSky veil over it marks the pressed or hovered
 * state.
 */
#include "apps/pro/widgets/duruvav/DuruvavSkyFab.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

DuruvavSkyFab::DuruvavSkyFab(Glyph icon, const QString &label, QWidget *parent,
                             const st::FabStyle &style)
    : KitButton(parent)
    , m_style(&style)
    , m_icon(std::move(icon))
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DuruvavSkyFab::sizeHint() const
{
    const st::FabStyle &s = *m_style;
    // With no label the button is a height × height square, which the half-height radius turns
    // into a circle.
    if (text().isEmpty())
        return {s.height, s.height};
    const QFontMetricsF fm(s.font.font());
    // Each part is rounded up on its own, so the width never falls short of what is painted. For
    // example, 16 + 24 + 12 = 52, text 63.2 → 64, and right padding 20 give 136.
    return {qCeil(s.paddingLeft + s.iconSize + s.iconGap) + qCeil(fm.horizontalAdvance(text())) +
                qCeil(s.paddingRight),
            s.height};
}

void DuruvavSkyFab::paintEvent(QPaintEvent *)
{
    const st::FabStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // Half the height makes both ends semicircular at any width.
    const qreal radius = box.height() / 2;
    if (kit::isDark()) {
        kit::paintSkyFill(p, box, radius);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(c.sky);
        p.drawRoundedRect(box, radius, radius);
    }
    // When the button is both pressed and hovered, the press veil's opacity is used.
    if (isDown() || isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(c.onSky, isDown() ? s.pressVeil : s.hoverVeil));
        p.drawRoundedRect(box, radius, radius);
    }
    // With no label the icon is centred in the box; otherwise it sits at the left padding, with
    // the label after it.
    if (text().isEmpty()) {
        const QPointF half(s.iconSize / 2, s.iconSize / 2);
        m_icon.paint(p, QRectF(box.center() - half, QSizeF(s.iconSize, s.iconSize)), c.onSky);
    } else {
        const QRectF iconBox(s.paddingLeft, (box.height() - s.iconSize) / 2, s.iconSize,
                             s.iconSize);
        m_icon.paint(p, iconBox, c.onSky);
        p.setFont(s.font.font());
        p.setPen(c.onSky);
        p.drawText(box.adjusted(s.paddingLeft + s.iconSize + s.iconGap, 0, -s.paddingRight, 0),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    if (hasFocus())
        kit::paintFocusRing(p, box, radius);
}

} // namespace brisq::app
