#pragma once

class QScrollArea;
class QWidget;

namespace brisq::app {

// The vertical scroll area of a sheet's content, on the surface colour (following the theme).
// It takes the room the sheet gives it: its content's height is no claim on the sheet.
QScrollArea *sheetScrollArea(QWidget *parent);

} // namespace brisq::app
