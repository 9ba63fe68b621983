#include "apps/pro/widgets/duruvav/DuruvavSidebarRow.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarPalette.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QPainter>

namespace brisq::app {

QString DuruvavSidebarRow::tooltipOf(const QString &label, const QString &shortcut)
{
    return shortcut.isEmpty() ? QString() : label + QStringLiteral(" · ") + shortcut;
}

DuruvavSidebarRow::DuruvavSidebarRow(DuruvavNavItem item, QWidget *parent,
                                     const st::SidebarRowStyle &style)
    : KitButton(parent)
    , m_style(&style)
    , m_item(std::move(item))
{
    setText(m_item.label);
    setAccessibleName(m_item.label);
    setObjectName(m_item.key);
    setCheckable(true);
    setChecked(m_item.selected);
    setToolTip(tooltipOf(m_item.label, m_item.shortcut));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this]() {
        setChecked(m_item.selected); // the owner moves the selection
        if (m_item.onTap)
            m_item.onTap();
    });
}

void DuruvavSidebarRow::setSelected(bool selected)
{
    m_item.selected = selected;
    setChecked(selected);
    update();
}

QSize DuruvavSidebarRow::sizeHint() const
{
    const st::SidebarRowStyle &s = *m_style;
    const QFontMetricsF fm(s.font.withWeight(s.selectedWeight).font());
    return {s.widthHint, qCeil(fm.height()) + 2 * s.paddingV + s.gapBelow};
}

void DuruvavSidebarRow::paintEvent(QPaintEvent *)
{
    const st::SidebarRowStyle &s = *m_style;
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height() - s.gapBelow);
    const QColor fill = m_item.selected ? palette.selectedFill
                        : isHovered()   ? palette.hoverFill()
                                        : QColor(Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, s.radius, s.radius);
    const QRectF iconBox(s.paddingH, box.center().y() - s.iconSize / 2, s.iconSize, s.iconSize);
    if (m_item.selected)
        (m_item.selectedIcon.isNull() ? m_item.icon : m_item.selectedIcon)
            .paint(p, iconBox, palette.accent);
    else
        m_item.icon.paint(p, iconBox, palette.muted);
    p.setFont((m_item.selected ? s.font.withWeight(s.selectedWeight) : s.font).font());
    p.setPen(m_item.selected ? palette.text : palette.muted);
    const double textLeft = s.paddingH + s.iconSize + s.iconGap;
    const QRectF textBox(textLeft, 0, width() - textLeft - s.paddingH, box.height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, kit::elided(p, text(), textBox.width()));
    if (hasFocus())
        kit::paintFocusRing(p, box, s.radius);
}

} // namespace brisq::app
