/*
 * Draws a pressable tile: the owner's picture clipped to a rounded box, a border, a check disc
 * while selected, and a label either under the box or over its bottom edge. Pressing with the left
 * button starts a single-shot hold timer. If the timer fires before release, the tile emits
 * longPressed, drops its pressed look and swallows the following release, so no click follows. A
 * right press emits longPressed at once. Both long-press paths apply only after
 * setTakesLongPress(true). The setters only store state and schedule a repaint; paintEvent reads
 * all of it.
 */
#include "apps/pro/screens/sharing/ShareTile.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/SharingStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace brisq::app {

ShareTile::ShareTile(const QString &label, QSize size, Picture picture, QWidget *parent)
    : KitButton(parent)
    , m_label(label)
    , m_size(size)
    , m_picture(std::move(picture))
{
    setAccessibleName(label);
    setToolTip(label);
    m_hold.setSingleShot(true);
    // The hold length comes from the sharing style, so every tile waits the same time before a
    // hold counts as a long press.
    m_hold.setInterval(st::sharing.longPressMs);
    // Fires while the button is still held. setDown(false) removes the pressed look at once, and
    // the flag tells mouseReleaseEvent that this press has already been used up.
    connect(&m_hold, &QTimer::timeout, this, [this] {
        m_longPressFired = true;
        setDown(false);
        Q_EMIT longPressed();
    });
}

void ShareTile::setSelected(bool selected)
{
    // An unchanged value returns early, which avoids a useless repaint.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void ShareTile::setLabelOver(const QColor &ink)
{
    m_labelInk = ink;
    update();
}

void ShareTile::mousePressEvent(QMouseEvent *event)
{
    // The right press never reaches KitButton, so the button never goes down and cannot turn this
    // press into a click.
    if (m_takesLongPress && event->button() == Qt::RightButton) {
        Q_EMIT longPressed();
        return;
    }
    // Cleared on every press, so only a hold begun by this press can swallow its release.
    m_longPressFired = false;
    // Other buttons, and tiles that do not take long presses, go straight to the base class with
    // no timer running.
    if (m_takesLongPress && event->button() == Qt::LeftButton)
        m_hold.start();
    KitButton::mousePressEvent(event);
}

void ShareTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopped first, so a release before the interval ends cancels the pending long press.
    m_hold.stop();
    if (m_longPressFired) {
        // The hold was the gesture: no click follows it.
        m_longPressFired = false;
        setDown(false);
        event->accept();
        return;
    }
    // No hold fired, so the base class handles the release and decides whether it is a click.
    KitButton::mouseReleaseEvent(event);
}

void ShareTile::paintEvent(QPaintEvent *)
{
    const st::SharingStyle &style = st::sharing;
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = style.tileLabel.font();
    const QFontMetricsF metrics(font);
    // With the label drawn over the picture, no room is reserved. Otherwise the box leaves the
    // font height plus 4 pixels free at the bottom; a 16-pixel font reserves 20.
    const double labelHeight = m_labelInk ? 0 : metrics.height() + 4;
    const double border = m_selected ? style.tileBorderSelected : style.tileBorder;
    // The box is inset by half the pen width so the stroke, which is centred on the path, stays
    // inside the widget. A 2-pixel border gives a 1-pixel inset on each side.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2,
                                               -border / 2 - labelHeight);
    QPainterPath shape;
    shape.addRoundedRect(box, style.tileRadius, style.tileRadius);
    // The clip sits between save and restore. The picture cannot spill outside the rounded shape,
    // and the border drawn afterwards is not clipped.
    p.save();
    p.setClipPath(shape);
    p.fillPath(shape, colors.surfaceVariant);
    if (m_picture)
        m_picture(p, box);
    p.restore();
    // Border colour priority: accent while selected, then the secondary text colour on hover,
    // otherwise the plain border colour.
    p.setPen(QPen(m_selected ? colors.accent : (isHovered() ? colors.textSecondary : colors.border),
                  border));
    p.drawPath(shape);
    if (m_selected) {
        const double mark = 18;
        // An 18-pixel disc sits 4 pixels inside the box's top-right corner. The check icon inside
        // it is inset 3 pixels, so it is 12 by 12.
        const QRectF disc(box.right() - mark - 4, box.top() + 4, mark, mark);
        p.setPen(Qt::NoPen);
        p.setBrush(colors.accent);
        p.drawEllipse(disc);
        paintKitIcon(p, KitIcon::Check, disc.adjusted(3, 3, -3, -3), colors.onAccent);
    }
    p.setFont(font);
    if (m_labelInk) {
        p.setPen(*m_labelInk);
        // The text band is the box inset 6 pixels at the sides and the bottom. The text is
        // bottom-aligned and elided to the band's width, so long labels end in an ellipsis.
        const QRectF band = box.adjusted(6, 0, -6, -6);
        p.drawText(band, Qt::AlignHCenter | Qt::AlignBottom,
                   metrics.elidedText(m_label, Qt::ElideRight, band.width()));
    } else {
        p.setPen(m_selected ? colors.textPrimary : colors.textSecondary);
        // This band starts 2 pixels below the reserved strip's top and fills the rest of the
        // strip, across the full widget width.
        const QRectF below(0, height() - labelHeight + 2, width(), labelHeight - 2);
        p.drawText(below, Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(m_label, Qt::ElideRight, below.width()));
    }
}

} // namespace brisq::app
