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
    // How much of response() its worker already wrote to the socket itself (DirectWrite).
    qint64 writtenAhead = 0;

    static HttpReply json(int status, const QJsonObject &object);
    static HttpReply json(int status, const QByteArray &jsonText);
    static HttpReply empty(int status);
    HttpReply &withHeader(const QByteArray &name, const QByteArray &value);
    // The whole HTTP/1.1 response (status line, headers, Content-Length, body) in one buffer,
    // so that it leaves in one write: a head written apart from its body waits for the peer's
    // delayed acknowledgement.
    QByteArray response() const;
    // Builds the response now, on a worker thread: the head goes before the body in the body's
    // own buffer (in the room a large database value keeps in front, DbResult.h), so a large
    // body is not copied again. The body is empty afterwards.
    void prepare();
    // The same with `Connection: close`, for answers written straight to a socket the HTTP
    // server does not serve (refused before it read anything).
    QByteArray closingResponse() const;

private:
    // The status line, the headers, Content-Length and the blank line.
    QByteArray head(bool closing) const;
    // A copy of both in one new buffer of their size.
    static QByteArray joined(const QByteArray &front, const QByteArray &content);
    QByteArray m_prepared;
};

} // namespace brisq::server
