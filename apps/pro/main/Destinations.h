#pragma once

namespace brisq::app {

// The composition root of the screens: defines, in the process's navigation::destinations(),
// what each destination opens. Called once at start (the root, the test harness and the
// gallery); calling it again changes nothing.
void installDestinations();

} // namespace brisq::app
