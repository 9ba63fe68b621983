#include "apps/pro/widgets/common/NetworkImage.h"

#include "platform/plugins/ImageDiskCache.h"
#include "platform/plugins/Plugins.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace brisq::app {

namespace {

constexpr int kTimeoutMs = 30000;

QNetworkAccessManager &network()
{
    static auto *manager = new QNetworkAccessManager;
    return *manager;
}

} // namespace

QCoro::Task<QImage> loadNetworkImage(QString link)
{
    const QUrl url(link);
    if (link.isEmpty() || !url.isValid())
        co_return QImage();
    platform::ImageDiskCache *cache = platform::Plugins::imageCache();
    if (const std::optional<QByteArray> cached = cache->get(link)) {
        const QImage image = QImage::fromData(*cached);
        if (!image.isNull())
            co_return image;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(co_await network().get(request));
    if (!reply || reply->error() != QNetworkReply::NoError)
        co_return QImage();
    const QByteArray bytes = reply->readAll();
    const QImage image = QImage::fromData(bytes);
    if (!image.isNull())
        cache->put(link, bytes);
    co_return image;
}

} // namespace brisq::app
