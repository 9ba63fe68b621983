#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>

namespace brisq::server {

// One HTTP answer, built anywhere (worker threads included) and written by the server thread.
struct HttpReply {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static HttpReply json(int status, const QJsonObject &object);
    static HttpReply json(int status, const QByteArray &jsonText);
    static HttpReply empty(int status);
    HttpReply &withHeader(const QByteArray &name, const QByteArray &value);
    // The whole HTTP/1.1 response with `Connection: close`, for answers written straight to a
    // socket the HTTP server does not serve (refused before it read anything).
    QByteArray closingResponse() const;
};

} // namespace brisq::server
