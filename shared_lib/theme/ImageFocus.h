#pragma once

#include <QString>

namespace brisq::shared {

// Where a photo's interesting point lies, each coordinate in −1…1: (0, 0) is the centre, −1 the
// left or top edge, 1 the right or bottom edge.
struct ImageAlignment {
    double x = 0;
    double y = 0;
    friend bool operator==(const ImageAlignment &, const ImageAlignment &) = default;
};

// The focus point travels inside the image link as a fragment: link#focus=0.25,-0.50 (two
// decimals each). A link without a readable fragment is centred.
class ImageFocus {
public:
    static ImageAlignment alignmentOf(const QString &link);
    static QString strip(const QString &link); // everything before the first '#'
    // The stripped link carrying the (clamped) focus; the centre gives the bare link.
    static QString withAlignment(const QString &link, ImageAlignment alignment);
};

} // namespace brisq::shared
