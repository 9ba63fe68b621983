#pragma once

class QScrollArea;
class QWidget;

namespace brisq::app {

// The vertical scroll area of a sheet's or a panel's content, on the surface colour (following
// the theme). It takes the room the sheet or panel gives it: its content's height is no claim
// on it.
QScrollArea *sheetScrollArea(QWidget *parent);

} // namespace brisq::app
