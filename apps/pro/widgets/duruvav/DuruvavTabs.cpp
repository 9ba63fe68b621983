#include "apps/pro/widgets/duruvav/DuruvavTabs.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {

class TabButton final : public DuruvavChoiceRow::ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(st::font::tab.withWeight(600).font());
        return {qCeil(fm.horizontalAdvance(text())) + 2, qCeil(fm.height()) + 9 + 2};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setFont((isSelected() ? st::font::tab.withWeight(600) : st::font::tab).font());
        p.setPen(isSelected() ? c.textPrimary : c.textSecondary);
        p.drawText(QRectF(0, 0, width(), height() - 11), Qt::AlignLeft | Qt::AlignVCenter, text());
        const QColor line = isSelected() ? c.sky : isHovered() ? c.border : QColor(Qt::transparent);
        p.fillRect(QRectF(0, height() - 2, width(), 2), line);
        if (hasFocus())
            kit::paintFocusRing(p, QRectF(rect()).adjusted(-2, 0, 2, 0), 3);
    }
};

} // namespace

DuruvavTabs::DuruvavTabs(const QList<DuruvavChoice> &tabs, const QString &selected, QWidget *parent)
    : DuruvavChoiceRow(tabs, selected, 22, 4, parent)
{
    build();
}

KitButton *DuruvavTabs::makeButton(const DuruvavChoice &choice)
{
    return new TabButton(choice, this, this);
}

} // namespace brisq::app
