#pragma once

namespace brisq::app {

class BottomNavScreen;
class FirstRunTour;

// Gives the workspace its first-run tour: decided after the workspace's first frame,
// shown part by part as the sections are visited. The tour lives as long as the workspace.
FirstRunTour *installFirstRunTour(BottomNavScreen *workspace);

} // namespace brisq::app
