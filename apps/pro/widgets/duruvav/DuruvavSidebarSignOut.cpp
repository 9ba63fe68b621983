/*
 * Paints the sidebar footer's sign-out button: a rounded fill on hover, the sign-out icon at the
 * left padding, the label elided to the space after it, and a focus ring while focused. Colours
 * come from the sidebar palette looked up for the widget, and every size comes from the style it
 * holds by pointer.
 */
#include "apps/pro/widgets/duruvav/DuruvavSidebarSignOut.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarPalette.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

// Only the style's address is kept, so the style object must outlive the button.
DuruvavSidebarSignOut::DuruvavSidebarSignOut(const QString &label, QWidget *parent,
                                             const st::SidebarSignOutStyle &style)
    : KitButton(parent)
    , m_style(&style)
{
    setText(label);
    setAccessibleName(label);
    // The width follows the sidebar, and the height stays at the style's height from sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DuruvavSidebarSignOut::paintEvent(QPaintEvent *)
{
    const st::SidebarSignOutStyle &s = *m_style;
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette.hoverFill());
        p.drawRoundedRect(box, s.radius, s.radius);
    }
    // The icon is centred vertically with top = centre y − iconSize / 2, and it brightens from
    // faint to text on hover.
    paintKitIcon(p, KitIcon::SignOut,
                 QRectF(s.paddingH, box.center().y() - s.iconSize / 2, s.iconSize, s.iconSize),
                 isHovered() ? palette.text : palette.faint);
    p.setFont(s.font.font());
    p.setPen(isHovered() ? palette.text : palette.muted);
    // The text starts after the padding, the icon and the gap, and it keeps the same padding on
    // the right. For example, padding 14, icon 19 and gap 10 put the text at x 43.
    const double textLeft = s.paddingH + s.iconSize + s.iconGap;
    const QRectF textBox(textLeft, 0, width() - textLeft - s.paddingH, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, kit::elided(p, text(), textBox.width()));
    if (hasFocus())
        kit::paintFocusRing(p, box, s.radius);
}

} // namespace brisq::app
