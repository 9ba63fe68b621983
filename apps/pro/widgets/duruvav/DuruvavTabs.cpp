/*
 * DuruvavTabs supplies TabButton through its makeButton override, and each button paints its own
 * label and underline from the TabsStyle it reads back through the row's style(). A selected tab
 * is drawn in the heavier selected weight and primary text, and the others in the plain font and
 * secondary text. The underline is sky when selected, border when hovered and transparent
 * otherwise.
 */
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {

class TabButton final : public DuruvavChoiceRow::ChoiceButton {
public:
    TabButton(const DuruvavChoice &choice, DuruvavTabs *row)
        : ChoiceButton(choice, row, row)
        , m_style(row->style())
    {
    }
    // Measured in the selected weight, so a tab keeps its size when it becomes selected and the
    // row does not shift. The height adds room for the gap and the underline below the text.
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(selectedFont().font());
        return {qCeil(fm.horizontalAdvance(text())) + m_style.labelSlack,
                qCeil(fm.height()) + underlineSpace()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setFont((isSelected() ? selectedFont() : m_style.font).font());
        p.setPen(isSelected() ? c.textPrimary : c.textSecondary);
        p.drawText(QRectF(0, 0, width(), height() - underlineSpace()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
        const QColor line = isSelected() ? c.sky : isHovered() ? c.border : QColor(Qt::transparent);
        p.fillRect(QRectF(0, height() - m_style.underline, width(), m_style.underline), line);
        if (hasFocus())
            kit::paintFocusRing(
                p, QRectF(rect()).adjusted(-m_style.focusOutset, 0, m_style.focusOutset, 0),
                m_style.focusRadius);
    }

private:
    st::FontStyle selectedFont() const { return m_style.font.withWeight(m_style.selectedWeight); }
    int underlineSpace() const { return m_style.underlineGap + m_style.underline; }

    // Refers to the style the row was given, so that style must outlive every tab.
    const st::TabsStyle &m_style;
};

} // namespace

DuruvavTabs::DuruvavTabs(const QList<DuruvavChoice> &tabs, const QString &selected, QWidget *parent,
                         const st::TabsStyle &style)
    : DuruvavChoiceRow(tabs, selected, style.spacing, style.runSpacing, parent)
    , m_style(&style)
{
    // Runs after m_style is set, because each TabButton reads the row's style() when it is made.
    build();
}

KitButton *DuruvavTabs::makeButton(const DuruvavChoice &choice)
{
    return new TabButton(choice, this);
}

} // namespace brisq::app
