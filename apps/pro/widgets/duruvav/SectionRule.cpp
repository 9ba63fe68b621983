#include "apps/pro/widgets/duruvav/SectionRule.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app {

namespace {
constexpr int kGap = 12;
} // namespace

SectionRule::SectionRule(const QString &label, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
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

QFont SectionRule::labelFont() const
{
    return st::font::label.font();
}

int SectionRule::trailingSpace() const
{
    return m_trailing ? m_trailing->sizeHint().width() + kGap : 0;
}

QSize SectionRule::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    const int textHeight = qCeil(fm.height());
    const int trailingHeight = m_trailing ? m_trailing->sizeHint().height() : 0;
    return {qCeil(fm.horizontalAdvance(kit::labelText(m_label))) + kGap + 24 + trailingSpace(),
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
    p.setFont(labelFont());
    p.setPen(c.textDisabled);
    const double available = width() - trailingSpace();
    const QString text = kit::elided(p, kit::labelText(m_label), qMax(0.0, available - kGap));
    const double textWidth = QFontMetricsF(p.font()).horizontalAdvance(text);
    p.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    const double lineStart = textWidth + kGap;
    if (available > lineStart) {
        const double y = std::floor(height() / 2.0) + 0.5;
        p.setPen(QPen(c.border, 1));
        p.drawLine(QPointF(lineStart, y), QPointF(available, y));
    }
}

} // namespace brisq::app
