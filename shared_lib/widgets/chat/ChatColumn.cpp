#include "shared_lib/widgets/chat/ChatColumn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace brisq::shared {

ChatColumn::ChatColumn(int padding, int gap, QWidget *parent)
    : QWidget(parent)
    , m_padding(padding)
    , m_gap(gap)
{
}

void ChatColumn::append(QWidget *row)
{
    // Placed (and shown) with the others added in the same turn of the event loop: a thread's
    // first rows are measured once, at the width the column then has.
    row->setParent(this);
    // Hidden until placed: shown with the column at no size yet, it would be laid out for
    // nothing.
    row->hide();
    m_rows.append(row);
    m_placed.append(Placed{-1, -1});
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void ChatColumn::truncate(qsizetype count)
{
    if (count >= m_rows.size())
        return;
    for (qsizetype i = count; i < m_rows.size(); ++i)
        delete m_rows.at(i);
    m_rows.resize(count);
    m_placed.resize(count);
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

QSize ChatColumn::sizeHint() const
{
    return {0, contentHeight()};
}

QSize ChatColumn::minimumSizeHint() const
{
    return sizeHint();
}

int ChatColumn::heightOf(QWidget *row) const
{
    // A row's own layout keeps its answer for the last width asked, so asking again for the
    // same width is cheap.
    return row->hasHeightForWidth() ? row->heightForWidth(width()) : row->sizeHint().height();
}

int ChatColumn::contentHeight() const
{
    // Rows not placed yet count from the next placing on.
    qsizetype last = m_placed.size() - 1;
    while (last >= 0 && m_placed.at(last).height < 0)
        --last;
    const int rows = last < 0 ? 0 : m_placed.at(last).top + m_placed.at(last).height;
    return 2 * m_padding + rows;
}

int ChatColumn::firstTop() const
{
    return std::max(m_padding, height() - contentHeight() + m_padding);
}

void ChatColumn::placeFrom(qsizetype first)
{
    if (!isVisible())
        return; // placed when shown, at the width it has then
    const int heightBefore = contentHeight();
    int top = first > 0 ? m_placed.at(first - 1).top + m_placed.at(first - 1).height + m_gap : 0;
    qsizetype firstMoved = m_rows.size();
    for (qsizetype i = first; i < m_rows.size(); ++i) {
        const Placed now{top, heightOf(m_rows.at(i))};
        if (now.top != m_placed.at(i).top || now.height != m_placed.at(i).height ||
            m_placedWidth != width())
            firstMoved = std::min(firstMoved, i);
        m_placed[i] = now;
        top += now.height + m_gap;
    }
    // A short thread sits at the bottom: when its height changes every row moves.
    const qsizetype from = firstTop() != m_placedFirstTop ? 0 : firstMoved;
    m_placedFirstTop = firstTop();
    m_placedWidth = width();
    for (qsizetype i = from; i < m_rows.size(); ++i)
        placeRow(i);
    if (contentHeight() != heightBefore)
        announceHeight();
}

void ChatColumn::placeRow(qsizetype index)
{
    const Placed &placed = m_placed.at(index);
    QWidget *row = m_rows.at(index);
    row->setGeometry(0, m_placedFirstTop + placed.top, width(), placed.height);
    if (row->isHidden())
        row->show();
}

void ChatColumn::announceHeight()
{
    updateGeometry();
    Q_EMIT heightHintChanged();
}

bool ChatColumn::event(QEvent *event)
{
    // A row's size hint changed (a new font, a row just shown): measure again; only the rows
    // whose place changed move.
    if (event->type() == QEvent::LayoutRequest)
        placeFrom(0);
    return QWidget::event(event);
}

void ChatColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFrom(0);
}

void ChatColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeFrom(0);
}

} // namespace brisq::shared
