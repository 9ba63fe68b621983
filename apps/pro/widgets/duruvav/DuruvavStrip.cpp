/*
 * Places cells in a horizontal layout with equal stretch, using the border width for both the
 * margins and the spacing. It paints the outer border and a divider in each gap between
 * neighbouring cells.
 */
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"

#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app {

DuruvavStrip::DuruvavStrip(const QList<QWidget *> &cells, QWidget *parent,
                           const st::StripStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_row(new QHBoxLayout(this))
{
    // Margins and spacing equal to the line width leave room for the border and the dividers that
    // paintEvent() draws.
    const int line = style.border;
    m_row->setContentsMargins(line, line, line, line);
    m_row->setSpacing(line);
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
    const double line = m_style->border;
    // A pen is centred on its path, so insetting by half the width keeps the whole stroke inside
    // the widget.
    const double half = line / 2;
    p.setPen(QPen(c.border, line));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    for (qsizetype i = 1; i < m_cells.size(); ++i) {
        // Each divider is centred in the gap to the left of every cell after the first. For
        // example, with a border of 1 and a cell starting at x 201, the line runs at 200.5 and
        // fills pixel column 200.
        const double x = m_cells[i]->geometry().left() - half;
        p.drawLine(QPointF(x, line), QPointF(x, height() - line));
    }
}

} // namespace brisq::app
