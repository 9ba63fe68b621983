/*
 * Lays items out left to right and wraps into a new run when the next item would pass the right
 * edge. Items are kept at their size hints, and runs are vertically centred within themselves.
 * setGeometry places the items through arrange, which also returns the height they take. sizeHint
 * reports every visible item in a single row, and minimumSize reports the largest minimum of any
 * one item.
 */
#include "apps/pro/widgets/duruvav/FlowLayout.h"

#include <QWidget>
#include <QList>

#include <utility>

namespace brisq::app {

FlowLayout::FlowLayout(int spacing, int runSpacing, QWidget *parent)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, so each one taken out is deleted. takeAt returns null once the
    // list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::sizeHint() const
{
    int w = 0;
    int h = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        // Spacing goes only between items, never before the first one.
        w += (w > 0 ? m_spacing : 0) + s.width();
        h = qMax(h, s.height());
    }
    return {w, h};
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    // Items of one run share its middle line: a 32-pixel icon button beside a 38-pixel one
    // sits centred, not hung from the top.
    int y = rect.y();
    QList<std::pair<QLayoutItem *, QSize>> run;
    int runWidth = 0;
    int runHeight = 0;
    const auto place = [&] {
        int x = rect.x();
        for (const auto &[item, size] : run) {
            if (apply)
                item->setGeometry(QRect(QPoint(x, y + (runHeight - size.height()) / 2), size));
            x += size.width() + m_spacing;
        }
    };
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        // runWidth includes a trailing spacing. With x 0 and width 100, a run of one 60-wide item
        // and spacing 8 gives 68, so a 40-wide item makes 108 and wraps. An item wider than the
        // rect still takes an empty run by itself.
        if (!run.isEmpty() && rect.x() + runWidth + s.width() > rect.right() + 1) {
            place();
            y += runHeight + m_runSpacing;
            run.clear();
            runWidth = 0;
            runHeight = 0;
        }
        run.append({item, s});
        runWidth += s.width() + m_spacing;
        runHeight = qMax(runHeight, s.height());
    }
    place();
    // The height used by all runs. With no visible items it is 0.
    return y + runHeight - rect.y();
}

} // namespace brisq::app
