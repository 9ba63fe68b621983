#pragma once

#include "platform/backend_client/common/HttpTransport.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace brisq::backend {

// A network access manager that the application object deletes as it ends, with its replies
// and its network thread, while Qt still has the application: one deleted later (as a mere
// child of it) stops its thread only after Qt has cleared the application, and an event that
// thread dispatches in between calls into no application and ends the program. Main thread.
QNetworkAccessManager *newApplicationNetworkManager();

// The real transport, over one QNetworkAccessManager. Must outlive the requests it sends.
//
// The manager is the application's (newApplicationNetworkManager): a task still waiting may
// keep the transport alive past the application's end, when a network thread still running
// would call into a Qt already gone. The task then waits for ever, and later sends fail.
//
//   NetworkTransport transport;
//   const HttpRequest request{"GET", QUrl("http://127.0.0.1:5400/rest/v1/x")};
//   HttpResponse r = co_await transport.send(request);   // named: docs/coroutines.md
class NetworkTransport final : public HttpTransport {
public:
    NetworkTransport();
    ~NetworkTransport() override;
    NetworkTransport(const NetworkTransport &) = delete;
    NetworkTransport &operator=(const NetworkTransport &) = delete;
    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    QPointer<QNetworkAccessManager> m_manager;
};

} // namespace brisq::backend
