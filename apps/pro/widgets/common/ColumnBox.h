#pragma once

class QVBoxLayout;
class QWidget;

namespace brisq::app {

// A plain widget holding a column (no margins, a form's row gap); the column is given back.
QWidget *columnBox(QWidget *parent, QVBoxLayout **column);

} // namespace brisq::app
