#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace brisq::server {

// Why a connection's input is refused before the HTTP server reads it.
struct FramingRefusal {
    int status = 400;
    QString code;
    QString message;
};

// Follows the requests arriving on one connection, byte by byte as they come, only far
// enough to enforce the size limits before anything is buffered: a request head (request line
// and headers) up to `maxHeadBytes`, a body up to the limit of its path, refused on
// Content-Length at once and counted through a chunked body. It keeps no request data beyond
// the head being read. A request that upgrades the connection (websocket) ends the framing:
// what follows is no longer HTTP.
class RequestFramer {
public:
    // The body limit of a request to `path` (decoded, without the query).
    using BodyLimit = std::function<qint64(const QString &path)>;

    RequestFramer(qsizetype maxHeadBytes, BodyLimit bodyLimit);

    // Reads the next bytes of the connection. A refusal is final: nothing more is read.
    std::optional<FramingRefusal> feed(QByteArrayView bytes);

    // Part of a request has arrived and its end has not.
    bool inRequest() const
    {
        return m_state != State::Idle && m_state != State::Upgraded && m_state != State::Refused;
    }
    bool upgraded() const { return m_state == State::Upgraded; }
    // Requests wholly received so far.
    qint64 completedRequests() const { return m_completed; }

private:
    enum class State { Idle, Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailers, Upgraded,
                       Refused };

    std::optional<FramingRefusal> readHead(QByteArrayView &bytes);
    std::optional<FramingRefusal> startRequest(QByteArrayView head);
    std::optional<FramingRefusal> readChunkLine(QByteArrayView &bytes);
    // Takes one line (without its end) from `bytes` into `m_line`; true when it is complete.
    bool takeLine(QByteArrayView &bytes);
    void finishRequest();

    qsizetype m_maxHeadBytes;
    BodyLimit m_bodyLimit;
    State m_state = State::Idle;
    QByteArray m_head;         // the head read so far
    QByteArray m_line;         // a chunk-size or trailer line read so far
    qint64 m_remaining = 0;    // bytes left of the body or of the chunk
    qint64 m_bodyBytes = 0;    // body bytes of this request so far (chunked)
    qint64 m_limit = 0;        // this request's body limit
    qsizetype m_trailerBytes = 0;
    qint64 m_completed = 0;
};

} // namespace brisq::server
