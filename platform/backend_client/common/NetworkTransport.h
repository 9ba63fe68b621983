#pragma once

#include "platform/backend_client/common/HttpTransport.h"

#include <QNetworkAccessManager>

namespace brisq::backend {

// The real transport, over one QNetworkAccessManager. Must outlive the requests it sends.
//
//   NetworkTransport transport;
//   HttpResponse r = co_await transport.send({"GET", QUrl("http://127.0.0.1:5400/rest/v1/x")});
class NetworkTransport final : public HttpTransport {
public:
    NetworkTransport();
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    QNetworkAccessManager m_manager;
};

} // namespace brisq::backend
