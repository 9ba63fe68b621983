#pragma once

#include "platform/backend_client/common/HttpTransport.h"

#include <QNetworkAccessManager>

namespace brisq::backend {

// The real transport, over one QNetworkAccessManager. Must outlive the requests it sends.
//
//   NetworkTransport transport;
//   const HttpRequest request{"GET", QUrl("http://127.0.0.1:5400/rest/v1/x")};
//   HttpResponse r = co_await transport.send(request);   // named: docs/coroutines.md
class NetworkTransport final : public HttpTransport {
public:
    NetworkTransport();
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    QNetworkAccessManager m_manager;
};

} // namespace brisq::backend
