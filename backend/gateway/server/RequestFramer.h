#pragma once

#include "backend/common/Expected.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace brisq::server {

// Why a connection's input is refused before the HTTP server reads it.
struct FramingRefusal {
    int status = 400;
    QString code;
    QString message;
};

// A request head read apart: the request line's method and target, and the header fields
// (names in lower case, values trimmed) in their order.
struct RequestHead {
    QByteArray method;
    QByteArray target;
    QList<std::pair<QByteArray, QByteArray>> fields;

    // The first value of the field `name` (lower case), or empty.
    QByteArray value(QByteArrayView name) const;
    // The target's path, decoded, without the query.
    QString path() const;
};

// Reads a complete head (request line, fields, blank line), else what is malformed in it.
Expected<RequestHead, QString> readRequestHead(QByteArrayView head);

// `head` (complete, well formed) without the fields named in `dropped` (lower case) and with
// `added` ("Name: value" lines) before its blank line.
QByteArray rewriteRequestHead(QByteArrayView head, const QList<QByteArrayView> &dropped,
                              const QList<QByteArray> &added);

// What one RequestFramer::step() read.
struct FramingStep {
    enum class Kind {
        Framing, // a head's part, leading blank lines, chunk sizes and their line ends, trailers
        Content, // body bytes (without the chunked framing)
        Head,    // the end of a head: the request's head() is complete
        Upgrade, // the end of a head that upgrades the connection; what follows is not HTTP
        Refused,
    };
    Kind kind = Kind::Framing;
    qsizetype consumed = 0;   // bytes of the input read by this step
    bool requestDone = false; // a request ended with them
    FramingRefusal refusal;   // Refused
};

// Follows the requests arriving on one connection, byte by byte as they come, only far
// enough to enforce the size limits before anything is buffered: a request head (request line
// and headers) up to `maxHeadBytes`, a body up to the limit of its path, refused on
// Content-Length at once and counted through a chunked body. It keeps no request data beyond
// the head being read. A request that upgrades the connection (websocket) ends the framing:
// what follows is no longer HTTP.
class RequestFramer {
public:
    // The body limit of a request, from its head.
    using BodyLimit = std::function<qint64(const RequestHead &head)>;

    RequestFramer(qsizetype maxHeadBytes, BodyLimit bodyLimit);

    // Reads the next bytes of the connection. A refusal is final: nothing more is read.
    std::optional<FramingRefusal> feed(QByteArrayView bytes);
    // Reads the next bytes up to the next point that matters to the caller (see FramingStep);
    // call again with the rest. Reads nothing once upgraded or refused.
    FramingStep step(QByteArrayView bytes);

    // Lowers the current request's body limit (never raises it): refused at once when its
    // Content-Length, or the chunks announced so far, pass the new limit.
    std::optional<FramingRefusal> lowerBodyLimit(qint64 limit);

    // The head of the current (or last) request, once a step ended it; until the next begins.
    QByteArrayView head() const { return QByteArrayView(m_head).first(m_headEnd); }

    // Part of a request has arrived and its end has not.
    bool inRequest() const
    {
        return m_state != State::Idle && m_state != State::Upgraded && m_state != State::Refused;
    }
    // Part of a request's head has arrived and its end has not.
    bool inHead() const { return m_state == State::Head; }
    bool upgraded() const { return m_state == State::Upgraded; }
    // Requests wholly received so far.
    qint64 completedRequests() const { return m_completed; }

private:
    enum class State {
        Idle,
        Head,
        Body,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        Trailers,
        Upgraded,
        Refused
    };

    std::optional<FramingRefusal> readHead(QByteArrayView &bytes);
    std::optional<FramingRefusal> startRequest(QByteArrayView head);
    std::optional<FramingRefusal> readChunkLine(QByteArrayView &bytes);
    // Takes one line (without its end) from `bytes` into `m_line`; true when it is complete.
    bool takeLine(QByteArrayView &bytes);
    void finishRequest();

    qsizetype m_maxHeadBytes;
    BodyLimit m_bodyLimit;
    State m_state = State::Idle;
    QByteArray m_head;       // the head read so far
    qsizetype m_headEnd = 0; // its length once complete
    QByteArray m_line;       // a chunk-size or trailer line read so far
    qint64 m_remaining = 0;  // bytes left of the body or of the chunk
    qint64 m_bodyBytes = 0;  // body bytes announced so far (Content-Length, or chunk sizes)
    qint64 m_limit = 0;      // this request's body limit
    qsizetype m_trailerBytes = 0;
    qint64 m_completed = 0;
};

} // namespace brisq::server
