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
                                             QWidget *parent, const st::SidebarAccountStyle &style)
    : KitButton(parent)
    , m_style(&style)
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

QSize DuruvavSidebarAccount::sizeHint() const
{
    return {m_style->widthHint, qCeil(m_style->circle) + 2 * m_style->paddingV};
}

void DuruvavSidebarAccount::setSelected(bool selected)
{
    m_selected = selected;
    setChecked(selected);
    update();
}

void DuruvavSidebarAccount::paintEvent(QPaintEvent *)
{
    const st::SidebarAccountStyle &s = *m_style;
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected    ? palette.selectedFill
               : isHovered() ? palette.hoverFill()
                             : QColor(Qt::transparent));
    p.drawRoundedRect(box, s.radius, s.radius);
    const QRectF circle(s.circleLeft, box.center().y() - s.circle / 2, s.circle, s.circle);
    p.setBrush(QColor::fromRgba(s.circleFill));
    p.drawEllipse(circle);
    p.setFont(s.initials.font());
    p.setPen(QColor::fromRgba(s.initialsColor));
    p.drawText(circle, Qt::AlignCenter, DuruvavAvatar::initialsOf(m_name));
    const double textLeft = circle.right() + s.textGap;
    const double textWidth = width() - textLeft - s.chevronGap - s.chevron - s.chevronRight;
    p.setFont(s.name.font());
    p.setPen(palette.text);
    p.drawText(QRectF(textLeft, circle.top() + s.nameTop, textWidth, s.nameHeight),
               Qt::AlignLeft | Qt::AlignVCenter, kit::elided(p, m_name, textWidth));
    p.setFont(s.roleLine.font());
    p.setPen(palette.faint);
    p.drawText(QRectF(textLeft, circle.top() + s.roleTop, textWidth, s.roleHeight),
               Qt::AlignLeft | Qt::AlignVCenter, kit::elided(p, m_roleLine, textWidth));
    paintKitIcon(p, KitIcon::ChevronRight,
                 QRectF(width() - s.chevronRight - s.chevron, box.center().y() - s.chevron / 2,
                        s.chevron, s.chevron),
                 palette.faint);
    if (hasFocus())
        kit::paintFocusRing(p, box, s.radius);
}

} // namespace brisq::app
