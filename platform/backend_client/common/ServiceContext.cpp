#include "platform/backend_client/common/ServiceContext.h"

namespace brisq::backend {

QUrl ServiceContext::url(const QString &path) const
{
    QUrl u = baseUrl;
    QString base = u.path();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    u.setPath(base + path, QUrl::DecodedMode);
    return u;
}

QCoro::Task<HttpRequest> ServiceContext::request(QByteArray method, QString path) const
{
    // The context may be gone once the token is read: nothing after the wait reads it.
    HttpRequest r;
    r.method = std::move(method);
    r.url = url(path);
    r.setHeader("apikey", apiKey.toUtf8());
    QString token = apiKey;
    if (accessToken) {
        const QString userToken = co_await accessToken();
        if (!userToken.isEmpty())
            token = userToken;
    }
    r.setHeader("Authorization", "Bearer " + token.toUtf8());
    co_return r;
}

} // namespace brisq::backend
