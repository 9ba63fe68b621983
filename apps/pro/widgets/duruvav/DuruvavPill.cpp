#include "apps/pro/widgets/duruvav/DuruvavPill.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

DuruvavPill::DuruvavPill(const QString &label, bool selected, double fontSize, QWidget *parent)
    : KitButton(parent)
    , m_selected(selected)
    , m_fontSize(fontSize)
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DuruvavPill::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateGeometry();
    update();
}

QFont DuruvavPill::labelFont() const
{
    const st::FontStyle font = st::pill.font.withSize(m_fontSize);
    return (m_selected ? font.withWeight(st::pill.selectedWeight) : font).font();
}

QSize DuruvavPill::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    const QMargins &pad = st::pill.padding;
    const int border = 2 * st::pill.border;
    return {qCeil(fm.horizontalAdvance(text())) + pad.left() + pad.right() + border,
            qCeil(fm.height()) + pad.top() + pad.bottom() + border};
}

void DuruvavPill::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    if (m_selected) {
        kit::paintSkyFill(p, QRectF(rect()), radius);
    } else {
        p.setBrush(isDown()      ? kit::withAlpha(c.textPrimary, 0.08)
                   : isHovered() ? kit::withAlpha(c.textPrimary, 0.04)
                                 : QColor(Qt::transparent));
        p.setPen(QPen(c.border, 1));
        p.drawRoundedRect(box, radius, radius);
    }
    if (!isEnabled())
        p.setOpacity(0.5);
    p.setFont(labelFont());
    p.setPen(m_selected ? c.onSky : c.textSecondary);
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), radius);
}

} // namespace brisq::app
