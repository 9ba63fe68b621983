#pragma once

// Where the other screens open the deposit screens from.
//
//   deposits::openPendingPrepayments(this);   // e.g. from the Today screen's deposits alert
class QWidget;

namespace brisq::app::deposits {

// Pushes the list of open deposits on the navigator holding `from` (a workspace pane); does
// nothing outside a navigator.
void openPendingPrepayments(const QWidget *from);

} // namespace brisq::app::deposits
