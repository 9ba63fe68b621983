#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisq::app {

namespace {

class SegmentButton final : public DuruvavChoiceRow::ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(st::font::segment.withWeight(600).font());
        return {qCeil(fm.horizontalAdvance(text())) + 26, qCeil(fm.height()) + 12};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        if (isSelected()) {
            kit::paintSkyFill(p, box, 4);
        } else if (isHovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit::withAlpha(c.surface, 0.5));
            p.drawRoundedRect(box, 4, 4);
        }
        p.setFont((isSelected() ? st::font::segment.withWeight(600) : st::font::segment).font());
        p.setPen(isSelected() ? c.onSky : c.textSecondary);
        p.drawText(box, Qt::AlignCenter, text());
        if (hasFocus())
            kit::paintFocusRing(p, box, 4);
    }
};

} // namespace

DuruvavSegmented::DuruvavSegmented(const QList<DuruvavChoice> &segments, const QString &selected,
                                   QWidget *parent)
    : DuruvavChoiceRow(segments, selected, 3, 3, parent)
{
    m_flow->setContentsMargins(3, 3, 3, 3);
    build();
}

KitButton *DuruvavSegmented::makeButton(const DuruvavChoice &choice)
{
    return new SegmentButton(choice, this, this);
}

void DuruvavSegmented::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppThemeColors::of(this).surfaceSunken);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace brisq::app
