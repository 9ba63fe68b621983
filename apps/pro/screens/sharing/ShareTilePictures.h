#pragma once

// The pictures of the customisation sheet's tiles, each drawn into a tile's box.
#include "apps/pro/screens/sharing/ShareTile.h"
#include "shared_lib/sharing/AvailabilityShareOptions.h"
#include "shared_lib/sharing/ShareCatalogues.h"

#include <QRgb>

#include <functional>

namespace brisq::app {

// A diagonal gradient from the first colour (top-left) to the second (bottom-right).
ShareTile::Picture gradientPicture(QRgb from, QRgb to);
// The format's outline with its proportions, centred.
ShareTile::Picture formatOutline(const shared::ShareFormat &format);
// A square card of the current options (read when painted) with that decoration, scaled down.
ShareTile::Picture decorationPicture(const QString &decoration,
                                     std::function<shared::AvailabilityShareOptions()> current);
// "09:30" in the face of the card's font identifier.
ShareTile::Picture fontSample(const QString &fontId);

} // namespace brisq::app
