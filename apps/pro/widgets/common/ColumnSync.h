#pragma once

#include <QList>

class QBoxLayout;
class QWidget;

namespace brisq::app {

// One entry of a column: a widget, fixed space of `space` pixels along the column, or a
// stretch.
struct ColumnEntry {
    QWidget *widget = nullptr;
    int space = 0;
    bool stretch = false;

    static ColumnEntry of(QWidget *widget) { return {widget, 0, false}; }
    static ColumnEntry spacing(int pixels) { return {nullptr, pixels, false}; }
    static ColumnEntry fill() { return {nullptr, 0, true}; }
};

// Brings `column` to `entries`, in order, touching only what differs: a widget already in the
// column stays the same object with its state (moved when its place changed), a new one is
// inserted, spaces and stretches are matched by their size; widgets of the column that no
// entry names are hidden at once and deleted later. A widget appears at most once in
// `entries`.
//
//   syncColumn(list, {ColumnEntry::of(heading), ColumnEntry::of(card), ColumnEntry::fill()});
void syncColumn(QBoxLayout *column, const QList<ColumnEntry> &entries);

} // namespace brisq::app
