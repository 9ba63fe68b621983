/*
 * Renders one page of the share card into a transparent canvas at a pixel ratio, and encodes
 * images with the fast PNG writer. Each step logs its failure and returns a null image or empty
 * bytes, which callers must check.
 */
#include "apps/pro/widgets/share_card/ShareCardImage.h"

#include "apps/pro/widgets/share_card/CanvasAllocation.h"
#include "apps/pro/widgets/share_card/ShareCardPainter.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPainter>

#include <cmath>

namespace brisq::app {

QImage renderShareCardImage(const ShareCardContent &content, double pixelRatio)
{
    const QSize logical = shareCardSize(content.options);
    // For example, a 420-pixel card at ratio 3 gives a 1,260-pixel-wide canvas. Rounding turns
    // fractional ratios into whole pixel counts.
    QImage image = allocateTransparentCanvas(QSize(int(std::lround(logical.width() * pixelRatio)),
                                                   int(std::lround(logical.height() * pixelRatio))));
    if (image.isNull()) {
        brisq::logError(QStringLiteral("renderShareCardImage"),
                        QStringLiteral("no memory for the image"));
        return image;
    }
    // With the ratio set, the painter works in the card's logical units, so paintShareCard uses
    // the same coordinates as the widget preview.
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    paintShareCard(painter, content);
    return image;
}

QByteArray encodePng(const QImage &image, int bands)
{
    const std::optional<QByteArray> png = writeFastPng(image, bands);
    if (!png) {
        brisq::logError(QStringLiteral("encodePng"), QStringLiteral("PNG encoding failed"));
        return {};
    }
    return *png;
}

} // namespace brisq::app
