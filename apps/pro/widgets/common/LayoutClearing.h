#pragma once

class QLayout;

namespace brisq::app {

// Empties a layout, and the layouts nested in it: their widgets are hidden at once and deleted
// later (one of them may be the button whose click is being handled).
void clearLayout(QLayout *layout);

} // namespace brisq::app
