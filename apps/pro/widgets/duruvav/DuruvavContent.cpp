#include "apps/pro/widgets/duruvav/DuruvavContent.h"

#include "apps/pro/theme/AppThemeColors.h"

#include <QPainter>

namespace brisq::app {

DuruvavContent::DuruvavContent(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    m_child->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, m_child->sizePolicy().verticalPolicy());
    policy.setHeightForWidth(m_child->sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
}

QSize DuruvavContent::sizeHint() const
{
    const QSize hint = m_child->sizeHint();
    return {qMin(hint.width(), kMaxWidth), hint.height()};
}

QSize DuruvavContent::minimumSizeHint() const
{
    return m_child->minimumSizeHint();
}

bool DuruvavContent::hasHeightForWidth() const
{
    return m_child->hasHeightForWidth();
}

int DuruvavContent::heightForWidth(int width) const
{
    return m_child->heightForWidth(qMin(width, kMaxWidth));
}

void DuruvavContent::resizeEvent(QResizeEvent *)
{
    const int w = qMin(width(), kMaxWidth);
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

void DuruvavContent::paintEvent(QPaintEvent *)
{
    if (width() < kMaxWidth)
        return;
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
