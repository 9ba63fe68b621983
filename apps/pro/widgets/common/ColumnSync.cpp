#include "apps/pro/widgets/common/ColumnSync.h"

#include <QBoxLayout>
#include <QSet>
#include <QSpacerItem>
#include <QWidget>

namespace brisq::app {

namespace {

bool matches(const QBoxLayout *column, QLayoutItem *item, const ColumnEntry &entry)
{
    if (entry.widget)
        return item->widget() == entry.widget;
    QSpacerItem *space = item->spacerItem();
    if (!space)
        return false;
    const bool stretches = space->expandingDirections() != Qt::Orientations();
    if (entry.stretch)
        return stretches;
    const bool vertical =
        column->direction() == QBoxLayout::TopToBottom || column->direction() == QBoxLayout::BottomToTop;
    const QSize size = space->sizeHint();
    return !stretches && (vertical ? size.height() : size.width()) == entry.space;
}

void insert(QBoxLayout *column, int index, const ColumnEntry &entry)
{
    if (entry.widget)
        column->insertWidget(index, entry.widget);
    else if (entry.stretch)
        column->insertStretch(index);
    else
        column->insertSpacing(index, entry.space);
}

void discard(QBoxLayout *column, int index)
{
    QLayoutItem *item = column->takeAt(index);
    if (QWidget *widget = item->widget()) {
        widget->hide(); // gone from sight now, not only when the deletion comes
        widget->deleteLater();
    }
    delete item;
}

} // namespace

void syncColumn(QBoxLayout *column, const QList<ColumnEntry> &entries)
{
    QSet<QWidget *> wanted;
    for (const ColumnEntry &entry : entries) {
        if (entry.widget)
            wanted.insert(entry.widget);
    }
    int at = 0;
    for (const ColumnEntry &entry : entries) {
        // What lies in the way and is wanted nowhere goes first, so a removal moves nothing.
        while (at < column->count()) {
            QLayoutItem *item = column->itemAt(at);
            if (matches(column, item, entry) || wanted.contains(item->widget()))
                break;
            discard(column, at);
        }
        if (at < column->count() && matches(column, column->itemAt(at), entry)) {
            ++at;
            continue;
        }
        if (entry.widget) {
            // Further down (entries before this one hold the places above): taken out, then
            // put here.
            const int current = column->indexOf(entry.widget);
            if (current >= 0)
                delete column->takeAt(current);
        }
        insert(column, at, entry);
        ++at;
    }
    while (column->count() > at)
        discard(column, at);
}

} // namespace brisq::app
