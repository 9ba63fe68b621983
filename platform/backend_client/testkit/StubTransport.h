#pragma once

#include "platform/backend_client/common/HttpTransport.h"

#include <QList>
#include <QString>

#include <functional>

namespace brisq::backend::testkit {

// A transport that answers from stubs, for unit tests that need a reply the real gateway
// cannot be made to give (a cut connection, a malformed body). A stub matches a method and
// a URL path; the latest matching stub wins. A request that no stub matches throws
// std::logic_error naming the request and every stub. All requests are recorded.
//
//   auto stub = std::make_shared<StubTransport>();
//   stub->on("GET", "/rest/v1/services", StubTransport::json(200, R"([{"id":"a"}])"));
//   stub->on("POST", "/auth/v1/token", [](const HttpRequest &) -> HttpResponse {
//       throw NetworkError("Connection reset by peer");
//   });
class StubTransport final : public HttpTransport {
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;
    using AsyncHandler = std::function<QCoro::Task<HttpResponse>(HttpRequest)>;

    void on(QByteArray method, QString path, HttpResponse response);
    void on(QByteArray method, QString path, Handler handler);
    void onAsync(QByteArray method, QString path, AsyncHandler handler);

    static HttpResponse json(int status, const QByteArray &body);

    const QList<HttpRequest> &requests() const { return m_requests; }
    // The requests whose path is `path`.
    QList<HttpRequest> requestsTo(const QString &path) const;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    struct Stub {
        QByteArray method;
        QString path;
        AsyncHandler handler;
    };
    QList<Stub> m_stubs;
    QList<HttpRequest> m_requests;
};

} // namespace brisq::backend::testkit
