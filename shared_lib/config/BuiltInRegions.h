#pragma once

// The region trees built into the program for each market, used while no tree has been
// loaded from the backend's `geo_regions`. The same data seeds that table.
#include "shared_lib/config/RegionTree.h"

#include <QStringView>

namespace brisq::shared {

// The built-in tree of "ci" or "cr"; an empty tree for any other id.
const RegionTree &builtInRegions(QStringView marketId);

} // namespace brisq::shared
