#include "apps/pro/widgets/duruvav/DuruvavStrip.h"

#include "apps/pro/theme/AppThemeColors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app {

DuruvavStrip::DuruvavStrip(const QList<QWidget *> &cells, QWidget *parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(1, 1, 1, 1);
    m_row->setSpacing(1);
    for (QWidget *cell : cells)
        addCell(cell);
}

void DuruvavStrip::addCell(QWidget *cell)
{
    m_cells.append(cell);
    m_row->addWidget(cell, 1);
    update();
}

void DuruvavStrip::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setPen(QPen(c.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    for (qsizetype i = 1; i < m_cells.size(); ++i) {
        const double x = m_cells[i]->geometry().left() - 0.5;
        p.drawLine(QPointF(x, 1), QPointF(x, height() - 1));
    }
}

} // namespace brisq::app
