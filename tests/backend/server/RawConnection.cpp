/*
 * Implements a blocking HTTP test client over one QTcpSocket: the constructor optionally binds a
 * source address and connects, send() writes and waits until every byte has left, and read()
 * assembles one response from what arrives. Bytes past the end of a response stay in m_pending for
 * the next read(), so keep-alive answers that arrive together are split apart correctly. read()
 * and waitClosed() both lift the one-byte buffer limit that stopReading() sets.
 */
#include "tests/backend/server/RawConnection.h"

#include <QDeadlineTimer>

namespace brisq::test {

RawConnection::RawConnection(const QUrl &server, const QHostAddress &from)
{
    // Binding before connecting makes `from` the source address; send() writes nothing unless the
    // connect finished within the 5 s wait.
    if (!from.isNull())
        m_socket.bind(from);
    m_socket.connectToHost(server.host(), quint16(server.port()));
    m_socket.waitForConnected(5000);
}

bool RawConnection::send(const QByteArray &bytes)
{
    if (!isConnected() || m_socket.write(bytes) != bytes.size())
        return false;
    while (m_socket.bytesToWrite() > 0)
        if (!m_socket.waitForBytesWritten(5000))
            return false;
    return true;
}

RawResponse RawConnection::read(int timeoutMs)
{
    m_socket.setReadBufferSize(0);
    QDeadlineTimer deadline(timeoutMs);
    RawResponse response;
    qsizetype headEnd = -1;
    qint64 length = 0;
    while (true) {
        m_pending += m_socket.readAll();
        // The head is searched for only until it is found; the Content-Length value starts at
        // offset 15, just past the 15-character name, and a missing header means an empty body.
        if (headEnd < 0 && (headEnd = m_pending.indexOf("\r\n\r\n")) >= 0) {
            response.head = m_pending.left(headEnd);
            for (const QByteArray &line : response.head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
        }
        if (headEnd >= 0 && m_pending.size() >= headEnd + 4 + length) {
            // Offsets 9 to 11 hold the code in "HTTP/1.1 200 OK"; a response that never completes
            // is returned with status 0.
            response.status = response.head.mid(9, 3).toInt();
            response.body = m_pending.mid(headEnd + 4, length);
            m_pending.remove(0, headEnd + 4 + length);
            return response;
        }
        // The wait is clamped to at least 1 ms; the loop also ends when the deadline passes or the
        // socket is no longer connected.
        if (deadline.hasExpired() || m_socket.state() != QAbstractSocket::ConnectedState ||
            !m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
    }
    // Whatever arrived during the last wait is kept in m_pending for a later read().
    m_pending += m_socket.readAll();
    return response;
}

RawResponse RawConnection::get(const QByteArray &pathAndQuery, const QByteArray &apiKey)
{
    if (!send("GET " + pathAndQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + apiKey +
              "\r\nConnection: keep-alive\r\n\r\n"))
        return {};
    return read();
}

bool RawConnection::waitClosed(int timeoutMs)
{
    m_socket.setReadBufferSize(0);
    QDeadlineTimer deadline(timeoutMs);
    while (m_socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // Reading and dropping the incoming data lets the socket notice the server's close.
        m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        m_socket.readAll();
    }
    return m_socket.state() != QAbstractSocket::ConnectedState;
}

} // namespace brisq::test
