#include "apps/pro/widgets/duruvav/DuruvavNavBar.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app {

DuruvavNavTabButton::DuruvavNavTabButton(const st::NavBarStyle &style, DuruvavNavTab tab,
                                         QWidget *parent)
    : KitButton(parent)
    , m_style(style)
{
    setCheckable(true);
    setTab(std::move(tab));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DuruvavNavTabButton::setTab(DuruvavNavTab tab)
{
    m_tab = std::move(tab);
    setText(m_tab.label);
    setAccessibleName(m_tab.label);
    update();
}

void DuruvavNavTabButton::setSelected(bool selected)
{
    m_selected = selected;
    setChecked(selected);
    update();
}

QSize DuruvavNavTabButton::sizeHint() const
{
    return {QFontMetrics(m_style.label.withWeight(m_style.selectedWeight).font())
                    .horizontalAdvance(text()) +
                2 * m_style.gap,
            m_style.height};
}

QSize DuruvavNavTabButton::minimumSizeHint() const
{
    return {m_style.iconSize + 2 * m_style.gap, m_style.height};
}

void DuruvavNavTabButton::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    const QColor color = m_selected ? colors.accent : colors.textSecondary;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double centre = width() / 2.0;
    double y = m_style.iconTop;
    const QRectF iconBox(centre - m_style.iconSize / 2.0, y, m_style.iconSize, m_style.iconSize);
    const Glyph &icon =
        m_selected && !m_tab.selectedIcon.isNull() ? m_tab.selectedIcon : m_tab.icon;
    icon.paint(p, iconBox, color);
    y += m_style.iconSize + m_style.gap;

    const QFont font =
        (m_selected ? m_style.label.withWeight(m_style.selectedWeight) : m_style.label).font();
    p.setFont(font);
    p.setPen(color);
    const double lineHeight = QFontMetricsF(font).height();
    const QRectF textBox(2, y, width() - 4, lineHeight);
    p.drawText(textBox, Qt::AlignCenter, kit::elided(p, text(), textBox.width()));
    y += lineHeight + m_style.gap;

    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(centre - m_style.indicatorWidth / 2.0, y, m_style.indicatorWidth,
                                 m_style.indicatorHeight),
                          m_style.indicatorRadius, m_style.indicatorRadius);
    }
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 6);
}

DuruvavNavBar::DuruvavNavBar(const QList<DuruvavNavTab> &tabs, QWidget *parent,
                             const st::NavBarStyle &style)
    : QWidget(parent)
    , m_style(style)
{
    setFixedHeight(m_style.height);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, st::workspaceRule, 0, 0);
    row->setSpacing(0);
    for (int index = 0; index < tabs.size(); ++index) {
        auto *tab = new DuruvavNavTabButton(m_style, tabs.at(index), this);
        tab->setObjectName(QStringLiteral("nav_tab_%1").arg(index));
        connect(tab, &QAbstractButton::clicked, this, [this, tab, index] {
            tab->setChecked(tab->isSelected()); // the owner moves the selection
            Q_EMIT tapped(index);
        });
        row->addWidget(tab, 1);
        m_tabs.append(tab);
    }
}

void DuruvavNavBar::setTabs(const QList<DuruvavNavTab> &tabs)
{
    for (int index = 0; index < m_tabs.size() && index < tabs.size(); ++index)
        m_tabs.at(index)->setTab(tabs.at(index));
}

void DuruvavNavBar::setSelected(int index)
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setSelected(i == index);
}

DuruvavNavTabButton *DuruvavNavBar::tab(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index) : nullptr;
}

void DuruvavNavBar::paintEvent(QPaintEvent *)
{
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter p(this);
    p.fillRect(rect(), colors.surface);
    p.fillRect(QRect(0, 0, width(), st::workspaceRule), colors.border);
}

} // namespace brisq::app
