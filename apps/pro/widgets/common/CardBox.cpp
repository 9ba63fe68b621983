#include "apps/pro/widgets/common/CardBox.h"

#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

CardBox::CardBox(KitColor fill, KitColor border, double radius, int padding, int spacing,
                 QWidget *parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(border)
    , m_radius(radius)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(spacing);
}

void CardBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &colors = AppThemeColors::of(this);
    p.setBrush(m_fill.resolve(colors));
    if (m_border.isValid())
        p.setPen(QPen(m_border.resolve(colors), 1));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

} // namespace brisq::app
