#include "apps/pro/widgets/duruvav/SectionRule.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app {

SectionRule::SectionRule(const QString &label, QWidget *trailing, QWidget *parent,
                         const st::SectionRuleStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_label(label)
    , m_trailing(trailing)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    if (m_trailing) {
        m_trailing->setParent(this);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    }
}

void SectionRule::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

int SectionRule::trailingSpace() const
{
    return m_trailing ? m_trailing->sizeHint().width() + m_style->gap : 0;
}

QSize SectionRule::sizeHint() const
{
    const QFontMetricsF fm(m_style->font.font());
    const int textHeight = qCeil(fm.height());
    const int trailingHeight = m_trailing ? m_trailing->sizeHint().height() : 0;
    return {qCeil(fm.horizontalAdvance(kit::labelText(m_label))) + m_style->gap +
                m_style->minLineWidth + trailingSpace(),
            qMax(textHeight, trailingHeight)};
}

QSize SectionRule::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void SectionRule::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    const int gap = m_style->gap;
    p.setFont(m_style->font.font());
    p.setPen(c.textDisabled);
    const double available = width() - trailingSpace();
    const QString text = kit::elided(p, kit::labelText(m_label), qMax(0.0, available - gap));
    const double textWidth = QFontMetricsF(p.font()).horizontalAdvance(text);
    p.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    const double lineStart = textWidth + gap;
    if (available > lineStart) {
        const double y = std::floor(height() / 2.0) + 0.5;
        p.setPen(QPen(c.border, 1));
        p.drawLine(QPointF(lineStart, y), QPointF(available, y));
    }
}

} // namespace brisq::app
