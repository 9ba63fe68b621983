#pragma once

// A scroller that paints no background of its own, nor does its content: what lies under it
// shows through.
class QScrollArea;

namespace brisq::app {

// Call again after each setWidget(): a scroll area fills its new content's background.
// Not a style sheet: one on a scroller puts every widget inside it under a style-sheet style of
// its own, polished again each time a widget is made there, moved in or out, or shown.
void showThroughScroller(QScrollArea *scroller);

} // namespace brisq::app
