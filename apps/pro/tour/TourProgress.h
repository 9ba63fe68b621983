#pragma once

#include <QString>

namespace brisq::app {

// What this device has seen of the guided tours, in the key-value preferences:
// "coach_seen_" + tour id for a screen's tour, "coach_tab_seen_" + section index for each part
// of the first-run tour, and "coach_master_done" once the first-run tour is over or not needed.
namespace TourProgress {

bool isTourSeen(const QString &tourId);
void markTourSeen(const QString &tourId);

bool isSectionSeen(int section);
void markSectionSeen(int section);

bool isMasterDone();
void markMasterDone();

} // namespace TourProgress

} // namespace brisq::app
