/*
 * Starting values: the decision is pending and the first-run tour is not running.
 */
#include "apps/pro/tour/TourFlags.h"

namespace brisq::app {

bool TourFlags::onboardingCheckPending = true;
bool TourFlags::mainTourActive = false;

} // namespace brisq::app
