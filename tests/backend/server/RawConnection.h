#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

namespace brisq::test {

// One answer read off a raw connection.
struct RawResponse {
    int status = 0; // 0: none came
    QByteArray head;
    QByteArray body;
};

// A bare TCP connection to a server, for sending bytes exactly as given (half a request, a
// body larger than announced, nothing at all) and reading what comes back. Blocking.
class RawConnection {
public:
    // From `from` when given (any 127.0.0.0/8 address stands for another client machine).
    explicit RawConnection(const QUrl &server, const QHostAddress &from = {});

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // Sends the bytes; false when the connection is gone.
    bool send(const QByteArray &bytes);
    // Reads one response (its head and Content-Length body) within `timeoutMs`.
    RawResponse read(int timeoutMs = 10000);
    // Sends a GET with keep-alive and reads its response.
    RawResponse get(const QByteArray &pathAndQuery, const QByteArray &apiKey);
    // Waits until the server closes the connection; false if it is still open after
    // `timeoutMs`. What arrives meanwhile is dropped.
    bool waitClosed(int timeoutMs);
    // Reads nothing more from the kernel until read() or waitClosed(): the server's replies
    // pile up unread, as with a client that stopped reading.
    void stopReading() { m_socket.setReadBufferSize(1); }

private:
    QTcpSocket m_socket;
    QByteArray m_pending;
};

} // namespace brisq::test
