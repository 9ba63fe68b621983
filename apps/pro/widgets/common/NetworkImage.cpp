#include "apps/pro/widgets/common/NetworkImage.h"

#include "platform/backend_client/common/NetworkTransport.h"
#include "platform/plugins/ImageDiskCache.h"
#include "platform/plugins/Plugins.h"
#include "shared_lib/services/StorageService.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace brisq::app {

namespace {

constexpr int kTimeoutMs = 30000;

QNetworkAccessManager &network()
{
    // The application's, so that its network thread ends with the application.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = backend::newApplicationNetworkManager();
    return *manager;
}

// A picture and the bytes it was decoded from; both empty when there is none.
struct FetchedImage {
    QByteArray bytes;
    QImage image;
};

// Cached under the link as stored; fetched from where the backend serves it now.
QCoro::Task<FetchedImage> fetchImage(QString link)
{
    const QUrl url(shared::StorageService::fetchAddressOf(link));
    if (link.isEmpty() || !url.isValid())
        co_return FetchedImage{};
    platform::ImageDiskCache *cache = platform::Plugins::imageCache();
    if (const std::optional<QByteArray> cached = cache->get(link)) {
        QImage image = QImage::fromData(*cached);
        if (!image.isNull())
            co_return FetchedImage{*cached, std::move(image)};
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(co_await network().get(request));
    if (!reply || reply->error() != QNetworkReply::NoError)
        co_return FetchedImage{};
    FetchedImage fetched{reply->readAll(), QImage()};
    fetched.image = QImage::fromData(fetched.bytes);
    if (fetched.image.isNull())
        co_return FetchedImage{};
    cache->put(link, fetched.bytes);
    co_return fetched;
}

} // namespace

QCoro::Task<QImage> loadNetworkImage(QString link)
{
    const FetchedImage fetched = co_await fetchImage(std::move(link));
    co_return fetched.image;
}

QCoro::Task<QByteArray> loadNetworkImageBytes(QString link)
{
    const FetchedImage fetched = co_await fetchImage(std::move(link));
    co_return fetched.bytes;
}

} // namespace brisq::app
