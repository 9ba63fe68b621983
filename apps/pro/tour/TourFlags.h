#pragma once

namespace brisq::app {

// The only coordination between the workspace's first-run tour and the screens' own tours,
// process-wide: a screen tour waits (at most 3 s) while the workspace has not yet decided
// about the first-run tour, and never starts while the first-run tour runs.
struct TourFlags {
    // Raised when the program starts; lowered by the workspace once it has decided, on every
    // path.
    static bool onboardingCheckPending;
    // Raised while the first-run tour runs; lowered when it is completed or skipped.
    static bool mainTourActive;
};

} // namespace brisq::app
