/*
 * Lets a worker thread write to a connection's socket through its own duplicated descriptor,
 * capped process-wide, with two non-blocking send loops: one stops when the kernel buffer fills,
 * and the other polls for room up to a stall limit.
 */
#include "backend/gateway/server/DirectWrite.h"

#include <QTcpSocket>

#include <atomic>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brisq::server {

namespace {
std::atomic<int> openCount{0};
} // namespace

std::shared_ptr<DirectWrite> DirectWrite::of(const QTcpSocket &socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return nullptr;
    // The slot is taken before the check, so concurrent callers cannot both pass kMaxOpen; each
    // failure path and the destructor give it back.
    if (openCount.fetch_add(1) >= kMaxOpen) {
        openCount.fetch_sub(1);
        return nullptr;
    }
    // The copy refers to the same open socket and is closed across exec.
    const int copy = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        openCount.fetch_sub(1);
        return nullptr;
    }
    return std::shared_ptr<DirectWrite>(new DirectWrite(copy));
}

DirectWrite::~DirectWrite()
{
    ::close(m_descriptor);
    openCount.fetch_sub(1);
}

qint64 DirectWrite::write(const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; MSG_DONTWAIT returns at once when
        // the buffer is full.
        const ssize_t sent = ::send(m_descriptor, bytes.constData() + written,
                                    size_t(bytes.size() - written), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        break; // full (the server's thread writes the rest) or failed
    }
    return written;
}

bool DirectWrite::writeAll(const QByteArray &bytes, std::chrono::milliseconds stallLimit)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t sent = ::send(m_descriptor, bytes.constData() + written,
                                    size_t(bytes.size() - written), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        pollfd writable{m_descriptor, POLLOUT, 0};
        int ready;
        do {
            // Each wait restarts its full stallLimit, so a client that reads slowly but steadily
            // never times out.
            ready = ::poll(&writable, 1, int(stallLimit.count()));
        } while (ready < 0 && errno == EINTR);
        if (ready <= 0 || (writable.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false; // stalled that long, or gone
    }
    return true;
}

} // namespace brisq::server
