/*
 * Holds the single process-wide notifier that setup writers signal through.
 */
#include "shared_lib/services/SalonSetupChanges.h"

namespace brisq::shared {

SalonSetupChanges &SalonSetupChanges::instance()
{
    static SalonSetupChanges changes;
    return changes;
}

} // namespace brisq::shared
