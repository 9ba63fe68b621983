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
    SegmentButton(const DuruvavChoice &choice, DuruvavSegmented *row)
        : ChoiceButton(choice, row, row)
        , m_style(row->style())
    {
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(selectedFont().font());
        const QMargins &pad = m_style.padding;
        return {qCeil(fm.horizontalAdvance(text())) + pad.left() + pad.right(),
                qCeil(fm.height()) + pad.top() + pad.bottom()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        const double radius = m_style.radius;
        if (isSelected()) {
            kit::paintSkyFill(p, box, radius);
        } else if (isHovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit::withAlpha(c.surface, 0.5));
            p.drawRoundedRect(box, radius, radius);
        }
        p.setFont((isSelected() ? selectedFont() : m_style.font).font());
        p.setPen(isSelected() ? c.onSky : c.textSecondary);
        p.drawText(box, Qt::AlignCenter, text());
        if (hasFocus())
            kit::paintFocusRing(p, box, radius);
    }

private:
    st::FontStyle selectedFont() const { return m_style.font.withWeight(m_style.selectedWeight); }

    const st::SegmentedStyle &m_style;
};

} // namespace

DuruvavSegmented::DuruvavSegmented(const QList<DuruvavChoice> &segments, const QString &selected,
                                   QWidget *parent, const st::SegmentedStyle &style)
    : DuruvavChoiceRow(segments, selected, style.spacing, style.runSpacing, parent)
    , m_style(&style)
{
    const int pad = style.containerPadding;
    m_flow->setContentsMargins(pad, pad, pad, pad);
    build();
}

KitButton *DuruvavSegmented::makeButton(const DuruvavChoice &choice)
{
    return new SegmentButton(choice, this);
}

void DuruvavSegmented::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppThemeColors::of(this).surfaceSunken);
    p.drawRoundedRect(QRectF(rect()), m_style->containerRadius, m_style->containerRadius);
}

} // namespace brisq::app
