#include "apps/pro/widgets/duruvav/DuruvavSidebarSignOut.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarPalette.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

DuruvavSidebarSignOut::DuruvavSidebarSignOut(const QString &label, QWidget *parent)
    : KitButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DuruvavSidebarSignOut::paintEvent(QPaintEvent *)
{
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette.hoverFill());
        p.drawRoundedRect(box, 6, 6);
    }
    paintKitIcon(p, KitIcon::SignOut, QRectF(12, box.center().y() - 7.5, 15, 15),
                 isHovered() ? palette.text : palette.faint);
    p.setFont(st::font::signOutRow.font());
    p.setPen(isHovered() ? palette.text : palette.muted);
    const QRectF textBox(12 + 15 + 11, 0, width() - 12 - 15 - 11 - 12, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, kit::elided(p, text(), textBox.width()));
    if (hasFocus())
        kit::paintFocusRing(p, box, 6);
}

} // namespace brisq::app
