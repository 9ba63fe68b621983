/*
 * Frames HTTP/1.x requests as a connection's bytes arrive, so that head and body limits are
 * enforced without holding a body in memory. feed() calls step() in a loop, and step() dispatches
 * on a state machine. Idle skips blank lines and starts Head. readHead collects up to maxHeadBytes
 * + 1 bytes until it finds the blank line. startRequest then parses the head with readRequestHead
 * and readFields and picks one of three paths: Upgraded, a Content-Length Body, or the chunked
 * cycle ChunkSize, ChunkData, ChunkDataEnd, ending in Trailers. m_line is shared by the
 * chunk-size, chunk-end and trailer lines through takeLine. finishRequest counts each whole
 * request, and Refused stops all further reading.
 */
#include "backend/gateway/server/RequestFramer.h"

#include <QByteArrayList>
#include <QUrl>

namespace brisq::server {

namespace {

// A chunk-size line: hex digits and extensions; anything longer is not a client's honest one.
constexpr qsizetype kMaxChunkLineBytes = 1024;
// Hex digits of a chunk size (below 2^60: no overflow when added up).
constexpr qsizetype kMaxChunkSizeDigits = 15;

FramingRefusal malformed(const QString &what)
{
    return {400, QStringLiteral("bad_request"), QStringLiteral("Malformed request: %1").arg(what)};
}

FramingRefusal headTooLarge(qsizetype limit)
{
    return {431, QStringLiteral("request_header_too_large"),
            QStringLiteral("The request line and headers are larger than %1 bytes").arg(limit)};
}

FramingRefusal bodyTooLarge(qint64 limit)
{
    return {413, QStringLiteral("request_too_large"),
            QStringLiteral("The request body is larger than %1 bytes").arg(limit)};
}

// Origin form is cut at whichever of '?' and '#' comes first, then percent-decoded: "/x#y?z" has
// '?' at 4 and '#' at 2, so it yields "/x". Any other target is taken as absolute form, and QUrl
// returns its path.
QString pathOf(const QByteArray &target)
{
    if (target.startsWith('/')) {
        qsizetype end = target.indexOf('?');
        const qsizetype fragment = target.indexOf('#');
        if (end < 0 || (fragment >= 0 && fragment < end))
            end = fragment;
        return QUrl::fromPercentEncoding(end < 0 ? target : target.left(end));
    }
    return QUrl::fromEncoded(target).path(); // absolute form
}

// Comma-separated items are trimmed and compared case-insensitively, so "keep-alive, Upgrade"
// holds "upgrade".
bool hasToken(const QByteArray &list, QByteArrayView token)
{
    for (const QByteArray &item : list.split(','))
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Only plain ASCII digits are accepted, so signs, spaces and an empty value are refused. At most
// 18 digits stays below 10^18, which fits in qint64.
std::optional<qint64> decimal(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    return text.toLongLong();
}

// The parts of a head that decide its framing.
struct HeadFields {
    std::optional<qint64> contentLength;
    bool chunked = false;
    bool upgrade = false;
};

std::optional<FramingRefusal> readFields(const RequestHead &head, HeadFields &out)
{
    QByteArray upgradeValue;
    QByteArray connection;
    bool hasTransferEncoding = false;
    // A repeated Content-Length passes only if it has the same value: "5" then "6" gives 400. A
    // second Transfer-Encoding, or any value other than exactly "chunked" (such as "gzip,
    // chunked"), gives 501. Connection values are joined with commas so that tokens spread over
    // several Connection lines are all seen.
    for (const auto &[name, value] : head.fields) {
        if (name == "content-length") {
            const std::optional<qint64> length = decimal(value);
            if (!length || (out.contentLength && *out.contentLength != *length))
                return malformed(QStringLiteral("Content-Length"));
            out.contentLength = length;
        } else if (name == "transfer-encoding") {
            if (hasTransferEncoding || value.compare("chunked", Qt::CaseInsensitive) != 0)
                return FramingRefusal{501, QStringLiteral("unsupported_transfer_encoding"),
                                      QStringLiteral("Only the chunked transfer encoding is "
                                                     "supported")};
            hasTransferEncoding = true;
            out.chunked = true;
        } else if (name == "upgrade") {
            upgradeValue = value;
        } else if (name == "connection") {
            connection += ',' + value;
        }
    }
    if (out.chunked && out.contentLength)
        return malformed(QStringLiteral("both Content-Length and Transfer-Encoding"));
    // An Upgrade field counts only when some Connection line names the "upgrade" token.
    out.upgrade = !upgradeValue.isEmpty() && hasToken(connection, "upgrade");
    return std::nullopt;
}

// Splitting on LF and dropping one trailing CR accepts both CRLF and bare-LF line ends.
QByteArrayList headLines(QByteArrayView head)
{
    QByteArrayList lines = head.toByteArray().split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

} // namespace

QByteArray RequestHead::value(QByteArrayView name) const
{
    for (const auto &[field, value] : fields)
        if (field == name)
            return value;
    return {};
}

QString RequestHead::path() const
{
    return pathOf(target);
}

Expected<RequestHead, QString> readRequestHead(QByteArrayView head)
{
    const QByteArrayList lines = headLines(head);
    // The request line must split into exactly three parts on single spaces, so "GET  / HTTP/1.1"
    // with a double space gives four parts and is refused.
    const QByteArrayList requestLine = lines.first().split(' ');
    if (requestLine.size() != 3 || requestLine[0].isEmpty() || requestLine[1].isEmpty() ||
        !requestLine[2].startsWith("HTTP/1."))
        return QStringLiteral("request line");
    RequestHead out{requestLine[0], requestLine[1], {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        // This skips the blank line (or lines) that end the head.
        if (line.isEmpty())
            continue;
        // A folded line could hide a framing header from us but not from the server's parser.
        if (line.startsWith(' ') || line.startsWith('\t'))
            return QStringLiteral("folded header line");
        const qsizetype colon = line.indexOf(':');
        // Zero means an empty name and -1 means no colon; both are refused.
        if (colon <= 0)
            return QStringLiteral("header line without a name");
        out.fields.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return out;
}

QByteArray rewriteRequestHead(QByteArrayView head, const QList<QByteArrayView> &dropped,
                              const QList<QByteArray> &added)
{
    const QByteArrayList lines = headLines(head);
    QByteArray out = lines.first() + "\r\n";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.isEmpty())
            continue;
        // Names are compared in lower case, the same form readRequestHead stores. Kept lines are
        // re-ended with CRLF whatever their ending was before.
        const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
        if (!dropped.contains(QByteArrayView(name)))
            out += line + "\r\n";
    }
    for (const QByteArray &line : added)
        out += line + "\r\n";
    return out + "\r\n";
}

RequestFramer::RequestFramer(qsizetype maxHeadBytes, BodyLimit bodyLimit)
    : m_maxHeadBytes(maxHeadBytes)
    , m_bodyLimit(std::move(bodyLimit))
{
}

// Only the first refusal is returned. Bytes left after an upgrade are not framed here, since the
// loop stops once the state is Upgraded.
std::optional<FramingRefusal> RequestFramer::feed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && m_state != State::Upgraded && m_state != State::Refused) {
        const FramingStep taken = step(bytes);
        if (taken.kind == FramingStep::Kind::Refused)
            return taken.refusal;
        bytes = bytes.sliced(taken.consumed);
    }
    return std::nullopt;
}

FramingStep RequestFramer::step(QByteArrayView bytes)
{
    using Kind = FramingStep::Kind;
    const qsizetype size = bytes.size();
    const qint64 completedBefore = m_completed;
    FramingStep out;
    std::optional<FramingRefusal> refusal;
    switch (m_state) {
    // When the input holds only CR/LF, the step ends as Framing and consumes them all.
    case State::Idle:
        // Empty lines before a request line are ignored, as servers should.
        while (!bytes.isEmpty() && (bytes.front() == '\r' || bytes.front() == '\n'))
            bytes = bytes.sliced(1);
        if (bytes.isEmpty())
            break;
        m_state = State::Head;
        m_head.clear();
        // The buffer of one large head is released here, so it does not stay with the connection.
        // head() stays valid until this point.
        if (m_head.capacity() > 4096)
            m_head.squeeze();
        m_headEnd = 0;
        [[fallthrough]];
    case State::Head:
        refusal = readHead(bytes);
        // A head whose body length is 0 has already returned to Idle through finishRequest. It
        // still reports Head, because the state is no longer Head.
        if (!refusal && m_state != State::Head)
            out.kind = m_state == State::Upgraded ? Kind::Upgrade : Kind::Head;
        break;
    case State::Body:
    case State::ChunkData: {
        // Body bytes are only counted, never stored. At zero, a plain body ends the request, while
        // a chunk still awaits its line end.
        const qint64 taken = qMin<qint64>(m_remaining, bytes.size());
        m_remaining -= taken;
        bytes = bytes.sliced(taken);
        out.kind = Kind::Content;
        if (m_remaining == 0) {
            if (m_state == State::Body)
                finishRequest();
            else
                m_state = State::ChunkDataEnd;
        }
        break;
    }
    case State::ChunkSize:
        refusal = readChunkLine(bytes);
        break;
    case State::ChunkDataEnd: {
        // Only the line end may follow a chunk's data.
        const bool complete = takeLine(bytes);
        // The line must be empty. A lone "\r" whose LF has not arrived yet is also allowed: "\r"
        // then "\n" on the next call completes as empty, while "xy\r\n" leaves "xy" and is
        // refused.
        if (!m_line.isEmpty() && !(m_line == "\r" && !complete))
            refusal = malformed(QStringLiteral("chunk longer than its size"));
        else if (complete)
            m_state = State::ChunkSize;
        if (complete)
            m_line.clear();
        break;
    }
    case State::Trailers:
        if (takeLine(bytes)) {
            const bool last = m_line.isEmpty();
            // Each complete trailer line counts its length plus 2 for its end. The line still in
            // progress is added before the check against maxHeadBytes.
            m_trailerBytes += m_line.size() + 2;
            m_line.clear();
            if (last) {
                finishRequest();
                break;
            }
        }
        if (m_trailerBytes + m_line.size() > m_maxHeadBytes)
            refusal = headTooLarge(m_maxHeadBytes);
        break;
    // Consumes nothing. feed() never loops here, because its own condition stops on these states.
    case State::Upgraded:
    case State::Refused:
        break;
    }
    if (refusal) {
        m_state = State::Refused;
        out.kind = Kind::Refused;
        out.refusal = *refusal;
    }
    out.consumed = size - bytes.size();
    out.requestDone = m_completed != completedBefore;
    return out;
}

std::optional<FramingRefusal> RequestFramer::readHead(QByteArrayView &bytes)
{
    const qsizetype before = m_head.size();
    // Keep at most one byte past the limit: enough to know it was passed.
    const qsizetype room = m_maxHeadBytes + 1 - before;
    m_head.append(bytes.first(qMin(room, bytes.size())));
    // Searching from two bytes before the old end finds a terminator split across calls, such as
    // "\n" then "\r\n".
    const qsizetype from = qMax<qsizetype>(0, before - 2);
    qsizetype end = -1;
    if (const qsizetype crlf = m_head.indexOf("\n\r\n", from); crlf >= 0)
        end = crlf + 3;
    // The earlier of the CRLF and bare-LF terminators marks the end.
    if (const qsizetype lf = m_head.indexOf("\n\n", from); lf >= 0 && (end < 0 || lf + 2 < end))
        end = lf + 2;
    // A terminator that ends past the limit, in the one extra byte, still counts as too large.
    // Without a terminator, all input is taken and the framer waits, unless the limit is already
    // passed.
    if (end < 0 || end > m_maxHeadBytes) {
        bytes = {};
        if (m_head.size() > m_maxHeadBytes)
            return headTooLarge(m_maxHeadBytes);
        return std::nullopt;
    }
    // Only the head's share of this input is consumed here; what follows belongs to the body.
    bytes = bytes.sliced(end - before);
    m_headEnd = end;
    return startRequest(QByteArrayView(m_head).first(end));
}

std::optional<FramingRefusal> RequestFramer::startRequest(QByteArrayView head)
{
    const Expected<RequestHead, QString> parsed = readRequestHead(head);
    if (!parsed.ok())
        return malformed(parsed.error());
    HeadFields fields;
    if (std::optional<FramingRefusal> refusal = readFields(parsed.value(), fields))
        return refusal;
    if (fields.upgrade) {
        // An upgrade counts as a completed request at once, and framing ends there.
        ++m_completed;
        m_state = State::Upgraded;
        return std::nullopt;
    }
    // The route's limit is read from the parsed head before any body byte.
    m_limit = m_bodyLimit(parsed.value());
    if (fields.chunked) {
        m_bodyBytes = 0;
        m_line.clear();
        m_state = State::ChunkSize;
        return std::nullopt;
    }
    const qint64 length = fields.contentLength.value_or(0);
    // The announced length is stored before the check, so lowerBodyLimit can compare against it
    // later. A missing Content-Length means 0, and the request finishes at once.
    m_bodyBytes = length;
    if (length > m_limit)
        return bodyTooLarge(m_limit);
    if (length == 0) {
        finishRequest();
        return std::nullopt;
    }
    m_remaining = length;
    m_state = State::Body;
    return std::nullopt;
}

std::optional<FramingRefusal> RequestFramer::readChunkLine(QByteArrayView &bytes)
{
    // An unfinished size line longer than 1024 bytes is refused without waiting for its end.
    if (!takeLine(bytes)) {
        if (m_line.size() > kMaxChunkLineBytes)
            return malformed(QStringLiteral("chunk size line"));
        return std::nullopt;
    }
    const qsizetype extension = m_line.indexOf(';');
    // Chunk extensions after ';' are ignored.
    const QByteArray digits = (extension < 0 ? m_line : m_line.left(extension)).trimmed();
    m_line.clear();
    // At most 15 hex digits keeps each size below 2^60. A negative parse is refused too.
    bool ok = !digits.isEmpty() && digits.size() <= kMaxChunkSizeDigits;
    const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
    if (!ok || size < 0)
        return malformed(QStringLiteral("chunk size"));
    if (size == 0) {
        m_trailerBytes = 0;
        m_state = State::Trailers;
        return std::nullopt;
    }
    // The running total is checked before the chunk's data is read. With a limit of 1000, chunks
    // of 600 and then 500 bring it to 1100 and give 413 at the second size line.
    m_bodyBytes += size;
    if (m_bodyBytes > m_limit)
        return bodyTooLarge(m_limit);
    m_remaining = size;
    m_state = State::ChunkData;
    return std::nullopt;
}

std::optional<FramingRefusal> RequestFramer::lowerBodyLimit(qint64 limit)
{
    // This acts only while a body is being read, and it only lowers the limit. Example:
    // Content-Length 5000 with the limit lowered from 10000 to 4096 is refused. It sets Refused
    // itself, because no step() runs on this path.
    if (!inRequest() || m_state == State::Head || limit >= m_limit)
        return std::nullopt;
    m_limit = limit;
    if (m_bodyBytes <= m_limit)
        return std::nullopt;
    m_state = State::Refused;
    return bodyTooLarge(m_limit);
}

bool RequestFramer::takeLine(QByteArrayView &bytes)
{
    const qsizetype newline = bytes.indexOf('\n');
    const QByteArrayView part = newline < 0 ? bytes : bytes.first(newline);
    // Past the longest line any caller accepts, only the fact that it is too long matters.
    m_line.append(
        part.first(qMin(part.size(), qMax<qsizetype>(0, m_maxHeadBytes + 1 - m_line.size()))));
    bytes = newline < 0 ? QByteArrayView() : bytes.sliced(newline + 1);
    if (newline < 0)
        return false;
    // The CR is chopped only once the LF has come, so a CR split from its LF stays in m_line
    // meanwhile; ChunkDataEnd relies on this.
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    return true;
}

void RequestFramer::finishRequest()
{
    // m_head is left as it is, so head() stays readable until the next request begins.
    ++m_completed;
    m_state = State::Idle;
}

} // namespace brisq::server
