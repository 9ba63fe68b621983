#pragma once

#include <QStringList>

class QWidget;

namespace brisq::test {

// What a person would see as a broken layout in a shown window, one line per fault:
// - a widget given less room than it needs: less than its minimum size hint, or than its
//   height for its width; for fields, buttons and labels less than their size hint's height;
// - a widget partly cut off by a widget around it (content a scroll area scrolls away, and
//   pages placed wholly outside their parent, as a pager does, are not cut);
// - two widgets laid out by the same layout that lie over each other.
QStringList layoutFaults(const QWidget *window);

// The named widgets a person cannot see whole, one line each: none of that name shown, part of
// it outside the window or cut by a widget around it (a scroll area's viewport too), or a
// button or label painted over part of it (a floating button over the end of a sentence). A
// list that opens in a window of its own (a drop-down's) is held to the window it belongs to.
QStringList outOfView(const QWidget *window, const QStringList &names);

} // namespace brisq::test
