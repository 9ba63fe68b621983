#include "apps/pro/widgets/common/RuleLine.h"

#include <QPainter>

namespace brisq::app {

RuleLine::RuleLine(ColorRole role, QWidget *parent)
    : QWidget(parent)
    , m_role(role)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RuleLine::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).*m_role);
}

} // namespace brisq::app
