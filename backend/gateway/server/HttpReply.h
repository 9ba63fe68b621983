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
    // Its worker wrote it to the socket itself while making it (a streamed reply), all but its
    // last bytes, which are `body`: the server's thread writes them, so the connection knows
    // the reply is over before its client can have all of it (a request sent right after it
    // may then be written by its own worker too). `cut`: it stopped partway, so the
    // connection closes.
    bool streamed = false;
    bool cut = false;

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
    // The status line, headers and blank line of a reply whose body (`contentLength` bytes)
    // is written after it, apart.
    QByteArray streamedHead(qint64 contentLength) const;

private:
    // The status line, the headers, Content-Length and the blank line.
    QByteArray head(bool closing, qint64 contentLength) const;
    // A copy of both in one new buffer of their size.
    static QByteArray joined(const QByteArray &front, const QByteArray &content);
    QByteArray m_prepared;
};

} // namespace brisq::server
