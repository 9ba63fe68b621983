#include "apps/pro/widgets/duruvav/DuruvavSidebarAccount.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarPalette.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarRow.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

DuruvavSidebarAccount::DuruvavSidebarAccount(const QString &name, const QString &roleLine,
                                             bool selected, const QString &shortcutText,
                                             QWidget *parent)
    : KitButton(parent)
    , m_name(name)
    , m_roleLine(roleLine)
    , m_selected(selected)
{
    setAccessibleName(name);
    setAccessibleDescription(roleLine);
    setCheckable(true);
    setChecked(selected);
    setToolTip(DuruvavSidebarRow::tooltipOf(name, shortcutText));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this]() { setChecked(m_selected); });
}

void DuruvavSidebarAccount::setSelected(bool selected)
{
    m_selected = selected;
    setChecked(selected);
    update();
}

void DuruvavSidebarAccount::paintEvent(QPaintEvent *)
{
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected    ? palette.selectedFill
               : isHovered() ? palette.hoverFill()
                             : QColor(Qt::transparent));
    p.drawRoundedRect(box, 6, 6);
    const QRectF circle(6, box.center().y() - 17, 34, 34);
    p.setBrush(QColor(0xDC, 0xE5, 0xD3));
    p.drawEllipse(circle);
    p.setFont(st::font::accountInitials.font());
    p.setPen(QColor(0x1B, 0x19, 0x17));
    p.drawText(circle, Qt::AlignCenter, DuruvavAvatar::initialsOf(m_name));
    const double textLeft = circle.right() + 11;
    const double textWidth = width() - textLeft - 8 - 15 - 6;
    p.setFont(st::font::accountName.font());
    p.setPen(palette.text);
    p.drawText(QRectF(textLeft, circle.top() + 1, textWidth, 17), Qt::AlignLeft | Qt::AlignVCenter,
               kit::elided(p, m_name, textWidth));
    p.setFont(st::font::captionRegular.font());
    p.setPen(palette.faint);
    p.drawText(QRectF(textLeft, circle.top() + 18, textWidth, 15), Qt::AlignLeft | Qt::AlignVCenter,
               kit::elided(p, m_roleLine, textWidth));
    paintKitIcon(p, KitIcon::ChevronRight, QRectF(width() - 6 - 15, box.center().y() - 7.5, 15, 15),
                 palette.faint);
    if (hasFocus())
        kit::paintFocusRing(p, box, 6);
}

} // namespace brisq::app
