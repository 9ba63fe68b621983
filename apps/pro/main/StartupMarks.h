#pragma once

class QWidget;

namespace brisq::app {

// For clocking the start-up from outside (the start-up benchmark launches the program): when
// the environment sets BRISQ_STARTUP_MARKS, the first frame painted of a marked page prints
// "brisq-startup <what>" on the standard output, once per `what` in the process. Without the
// variable nothing is watched or printed.
//
//   markFirstFrame(loginPage, "ready");
void markFirstFrame(QWidget *page, const char *what);

} // namespace brisq::app
