/*
 * Sends one GET to the project's REST address with its anon key and waits up to the limit for it
 * to finish. Only a reply with no network error and HTTP status 200 counts as an answer.
 */
#include "platform/local_backend/HealthProbe.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace brisq::platform {

QCoro::Task<bool> backendAnswers(backend::ProjectConfig project, std::chrono::milliseconds limit)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy); // loopback: never through a proxy
    QUrl url = project.url;
    url.setPath(QStringLiteral("/rest/v1/geo_regions"));
    url.setQuery(QStringLiteral("select=id&limit=1"));
    QNetworkRequest request(url);
    // Redirects are not followed, so a 3xx from whatever holds the port fails the probe instead of
    // leading elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("apikey", project.anonKey.toUtf8());
    // The reply is declared after the manager, so it is destroyed first.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    const bool finished = co_await qCoro(reply.get()).waitForFinished(limit);
    if (!finished) {
        reply->abort();
        co_return false;
    }
    co_return reply->error() == QNetworkReply::NoError &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

} // namespace brisq::platform
