#include "apps/pro/widgets/share_card/ShareCardImage.h"

#include "apps/pro/widgets/share_card/PngWriter.h"
#include "apps/pro/widgets/share_card/ShareCardPainter.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPainter>

#include <cmath>

namespace brisq::app {

QImage renderShareCardImage(const ShareCardContent &content, double pixelRatio)
{
    const QSize logical = shareCardSize(content.options);
    QImage image(int(std::lround(logical.width() * pixelRatio)),
                 int(std::lround(logical.height() * pixelRatio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintShareCard(painter, content);
    return image;
}

QByteArray encodePng(const QImage &image)
{
    const std::optional<QByteArray> png = writeFastPng(image);
    if (!png) {
        brisq::logError(QStringLiteral("encodePng"), QStringLiteral("PNG encoding failed"));
        return {};
    }
    return *png;
}

} // namespace brisq::app
