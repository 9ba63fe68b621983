#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>

namespace brisq::backend {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // Zero: no limit. When it runs out the request is aborted and fails with TimeoutError.
    std::chrono::milliseconds timeout{0};

    QByteArray header(const QByteArray &name) const;
    void setHeader(const QByteArray &name, const QByteArray &value); // replaces
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const; // case-insensitive
    bool isSuccess() const { return status >= 200 && status < 300; }
};

// Sends one HTTP request. Any reply with a status is returned as is, whatever the status;
// no usable reply throws NetworkError, a spent time limit TimeoutError.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

} // namespace brisq::backend
