#pragma once

#include "platform/backend_client/common/HttpTransport.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace brisq::backend {

// What every service client needs: the transport, its base address, the project's
// anonymous key (sent as "apikey") and the bearer token of the signed-in user, supplied
// when a request is built (the facade refreshes a token about to expire first).
struct ServiceContext {
    std::shared_ptr<HttpTransport> transport;
    QUrl baseUrl; // e.g. http://host/rest/v1
    QString apiKey;
    std::function<QCoro::Task<QString>()> accessToken; // empty: the anonymous key

    // A request to baseUrl + path with "apikey" and "Authorization" set.
    QCoro::Task<HttpRequest> request(QByteArray method, QString path) const;
    QUrl url(const QString &path) const;
};

} // namespace brisq::backend
