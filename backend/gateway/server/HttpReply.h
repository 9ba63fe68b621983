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
    // The whole HTTP/1.1 response (status line, headers, Content-Length, body) in one buffer,
    // so that it leaves in one write: a head written apart from its body waits for the peer's
    // delayed acknowledgement.
    QByteArray response() const;
    // Builds the response now (on a worker thread, to keep that copy off the HTTP loop); the
    // body moves into it and is empty afterwards.
    void prepare();
    // The same with `Connection: close`, for answers written straight to a socket the HTTP
    // server does not serve (refused before it read anything).
    QByteArray closingResponse() const;

private:
    QByteArray wireForm(bool closing) const;
    QByteArray m_prepared;
};

} // namespace brisq::server
