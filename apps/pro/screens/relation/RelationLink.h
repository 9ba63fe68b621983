#pragma once

// How other screens open "Communiquer": pushed on the nearest navigator of the widget.
class QWidget;

namespace brisq::app::relation {

// Pushes a RelationScreen on the navigator holding `from`; nothing without one.
void pushRelationScreen(QWidget *from);

} // namespace brisq::app::relation
