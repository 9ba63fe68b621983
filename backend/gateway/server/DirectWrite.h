#pragma once

#include <QByteArray>

#include <chrono>

#include <memory>

class QTcpSocket;

namespace brisq::server {

// A worker's own hold on a connection's socket, so that it hands a small reply to the kernel
// itself as soon as it is ready: the reply then leaves without waiting for the server's
// thread to wake up (on a busy machine the longest step of a short request). The socket is
// duplicated, so it stays the same connection even when the server's thread closes its own
// descriptor meanwhile; it is never written to by two threads at once (see PendingReply).
class DirectWrite {
public:
    // At most this many at once (each holds a descriptor, out of those the descriptor limit
    // keeps for everything but connections): requests past it wait in the workers' queue
    // anyway, where one more wake-up does not count.
    static constexpr int kMaxOpen = 64;

    // Null when the socket cannot be duplicated, or kMaxOpen are held.
    static std::shared_ptr<DirectWrite> of(const QTcpSocket &socket);
    ~DirectWrite();
    DirectWrite(const DirectWrite &) = delete;
    DirectWrite &operator=(const DirectWrite &) = delete;

    // Writes as much of `bytes` as the kernel takes without waiting; the count written (0 when
    // the connection failed: the server's thread finds out for itself).
    qint64 write(const QByteArray &bytes);
    // Writes all of `bytes`, waiting while the kernel's buffer is full, but never longer than
    // `stallLimit` at once: false when the connection failed or its client stopped reading.
    bool writeAll(const QByteArray &bytes, std::chrono::milliseconds stallLimit);

private:
    explicit DirectWrite(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    int m_descriptor;
};

} // namespace brisq::server
