#pragma once

#include "apps/pro/widgets/share_card/PngWriter.h"
#include "apps/pro/widgets/share_card/ShareCardContent.h"

#include <QByteArray>
#include <QImage>

namespace brisq::app {

// Shared images are drawn at three times the card's logical size (1,260 pixels wide).
inline constexpr double kShareImagePixelRatio = 3;

// One page of the card drawn into an image of its logical size times the ratio (device pixel
// ratio set), transparent outside the rounded card; null (logged) when memory runs out.
QImage renderShareCardImage(const ShareCardContent &content,
                            double pixelRatio = kShareImagePixelRatio);

// The image as PNG bytes, its rows deflated in at most `bands` parts at once (see
// writeFastPng); empty when encoding failed (logged).
QByteArray encodePng(const QImage &image, int bands = kPngMaxBands);

} // namespace brisq::app
