#pragma once

#include "apps/pro/l10n/MessageScope.h"

namespace brisq::app {

// The salon's photo gallery.
class GalleryMessages : public virtual MessageScope {
public:
    QString galleryAddedPartial(int count, int max) const;
};

} // namespace brisq::app
