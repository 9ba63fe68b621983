#include "backend/gateway/RestRoutes.h"

#include "backend/gateway/rest/RestRequestParser.h"
#include "backend/gateway/server/ApiAuth.h"
#include "backend/gateway/server/DirectWrite.h"

#include <QDateTime>
#include <QHttpServerRequest>

#include <optional>

namespace brisq::server {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    default:
        return "UNKNOWN";
    }
}

HttpReply refusal(CallerFailure failure)
{
    if (std::optional<HttpReply> refused = apiKeyRefusal(failure))
        return *refused;
    rest::RestError error;
    error.status = 401;
    switch (failure) {
    case CallerFailure::ExpiredToken:
        error.code = QStringLiteral("PGRST303");
        error.message = QStringLiteral("JWT expired");
        break;
    default:
        error.code = QStringLiteral("PGRST301");
        error.message = QStringLiteral("JWSError JWSInvalidSignature");
        break;
    }
    return HttpReply::json(401, error.toJson())
        .withHeader(QByteArrayLiteral("WWW-Authenticate"), QByteArrayLiteral("Bearer"));
}

HttpReply withoutBody(HttpReply reply)
{
    reply.body.clear();
    return reply;
}

// A reply written to the socket by its worker as it is made, but for the piece that completes
// its body: that one is kept (tail()) for the server's thread to write (HttpReply::streamed).
class SocketReplySink : public rest::ReplySink {
public:
    SocketReplySink(DirectWrite &socket, std::chrono::milliseconds stallLimit)
        : m_socket(socket)
        , m_stallLimit(stallLimit)
    {
    }
    bool begin(int status, const QList<QPair<QByteArray, QByteArray>> &headers,
               qint64 bodyBytes) override
    {
        HttpReply head;
        head.status = status;
        head.headers = headers;
        m_unwritten = bodyBytes;
        return m_socket.writeAll(head.streamedHead(bodyBytes), m_stallLimit);
    }
    bool write(const QByteArray &piece) override
    {
        if (m_tailKept) // more than the head said: the reply cannot end well
            return false;
        if (piece.size() >= m_unwritten) {
            m_tail = piece;
            m_tailKept = true;
            m_unwritten = 0;
            return true;
        }
        m_unwritten -= piece.size();
        return m_socket.writeAll(piece, m_stallLimit);
    }
    QByteArray tail() const { return m_tail; }

private:
    DirectWrite &m_socket;
    std::chrono::milliseconds m_stallLimit;
    qint64 m_unwritten = 0;
    QByteArray m_tail;
    bool m_tailKept = false;
};

// The reply of `response`; `sink` is where it was written while read, if it was.
HttpReply replyOf(const rest::RestResponse &response, const SocketReplySink *sink, bool headOnly)
{
    HttpReply answer;
    if (response.delivery != rest::RestResponse::Delivery::Whole) {
        answer.streamed = true;
        answer.cut = response.delivery == rest::RestResponse::Delivery::Cut;
        if (!answer.cut && sink)
            answer.body = sink->tail();
        return answer;
    }
    answer.status = response.status;
    answer.headers = response.headers;
    answer.body = response.body;
    return headOnly ? withoutBody(std::move(answer)) : answer;
}

} // namespace

RestRoutes::RestRoutes(DbWorkers &workers, QByteArray jwtSecret,
                       std::chrono::milliseconds writeStallLimit)
    : m_workers(workers)
    , m_jwtSecret(std::move(jwtSecret))
    , m_writeStallLimit(writeStallLimit)
    , m_handler(std::make_shared<rest::RestHandler>())
{
}

void RestRoutes::handle(const QHttpServerRequest &request, const PendingReplyPtr &reply)
{
    // Only what the request says is read here; checking the caller's tokens and everything
    // after runs on a worker, keeping the HTTP loop free for other connections.
    const CallerCredentials credentials = credentialsOf(request);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    rest::HttpInput input;
    input.method = methodName(request.method());
    input.path = request.url().path(QUrl::FullyDecoded).mid(int(qstrlen("/rest/v1/")));
    const QByteArray rawQuery = request.url().query(QUrl::FullyEncoded).toUtf8();
    input.queryBytes = rawQuery.size();
    input.headers = request.headers();
    input.body = request.body();
    std::shared_ptr<rest::RestHandler> handler = m_handler;
    std::shared_ptr<DirectWrite> direct = reply->directWrite();
    // A read of many rows is read on the workers' long lane, after a first look on a worker
    // any request may have: however many such reads come, other requests keep half the
    // workers.
    m_workers.runStaged(
        [handler, credentials, now, secret = m_jwtSecret, rawQuery, direct,
         stallLimit = m_writeStallLimit,
         input = std::move(input)](DbConnection &db) mutable -> DbWorkers::Step {
            const CallerCheck caller = identifyCaller(credentials, secret, now);
            // A HEAD request is answered with the head of its GET alone, refusals included.
            const bool headOnly = input.method == "HEAD";
            if (!caller.ok())
                return headOnly ? withoutBody(refusal(caller.failure)) : refusal(caller.failure);
            input.query = rest::decodeQueryString(rawQuery);
            const rest::RequestAuth auth{caller.caller.role, caller.caller.claimsJson};
            const auto sinkOf = [direct, stallLimit,
                                 headOnly](std::optional<SocketReplySink> &sink) {
                if (direct && !headOnly)
                    sink.emplace(*direct, stallLimit);
                return sink ? &*sink : nullptr;
            };
            std::optional<SocketReplySink> sink;
            std::optional<rest::RestRequest> manyRows;
            const rest::RestResponse response =
                handler->handle(db, input, auth, sinkOf(sink), &manyRows);
            if (!manyRows)
                return replyOf(response, sink ? &*sink : nullptr, headOnly);
            return DbWorkers::Job([handler, auth, sinkOf, headOnly,
                                   request = std::move(*manyRows)](DbConnection &db) {
                std::optional<SocketReplySink> sink;
                const rest::RestResponse response =
                    handler->readMany(db, request, auth, sinkOf(sink));
                return replyOf(response, sink ? &*sink : nullptr, headOnly);
            });
        },
        [reply](const HttpReply &answer) { reply->send(answer); }, direct);
}

} // namespace brisq::server
