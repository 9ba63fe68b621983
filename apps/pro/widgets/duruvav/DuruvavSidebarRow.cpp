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

DuruvavSidebarRow::DuruvavSidebarRow(DuruvavNavItem item, QWidget *parent)
    : KitButton(parent)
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
    return {180, qCeil(QFontMetricsF(st::font::navRow.withWeight(600).font()).height()) + 22 + 3};
}

void DuruvavSidebarRow::paintEvent(QPaintEvent *)
{
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height() - 3); // 3 of space below each row
    const QColor fill = m_item.selected ? palette.selectedFill
                        : isHovered()   ? palette.hoverFill()
                                        : QColor(Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 6, 6);
    const QRectF iconBox(14, box.center().y() - 9.5, 19, 19);
    if (m_item.selected)
        (m_item.selectedIcon.isNull() ? m_item.icon : m_item.selectedIcon)
            .paint(p, iconBox, palette.accent);
    else
        m_item.icon.paint(p, iconBox, palette.muted);
    p.setFont((m_item.selected ? st::font::navRow.withWeight(600) : st::font::navRow).font());
    p.setPen(m_item.selected ? palette.text : palette.muted);
    const QRectF textBox(14 + 19 + 12, 0, width() - 14 - 19 - 12 - 14, box.height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, kit::elided(p, text(), textBox.width()));
    if (hasFocus())
        kit::paintFocusRing(p, box, 6);
}

} // namespace brisq::app
