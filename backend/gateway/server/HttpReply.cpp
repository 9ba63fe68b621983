/*
 * Turns a status, headers and body into one HTTP/1.1 byte buffer: the head is rebuilt from the
 * current fields, with Content-Length taken from the body, then joined to it. Once prepare has
 * run, response returns the prepared bytes and ignores later changes to the fields, and the body
 * is empty.
 */
#include "backend/gateway/server/HttpReply.h"

#include <QHash>
#include <QJsonDocument>

#include <utility>

namespace brisq::server {

HttpReply HttpReply::json(int status, const QJsonObject &object)
{
    return json(status, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

HttpReply HttpReply::json(int status, const QByteArray &jsonText)
{
    HttpReply reply;
    reply.status = status;
    reply.body = jsonText;
    reply.headers.append(
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8")});
    return reply;
}

HttpReply HttpReply::empty(int status)
{
    HttpReply reply;
    reply.status = status;
    return reply;
}

QByteArray HttpReply::response() const
{
    // Without prepare, each call builds the head and copies both anew.
    return m_prepared.isNull() ? joined(head(false, body.size()), body) : m_prepared;
}

void HttpReply::prepare()
{
    const QByteArray front = head(false, body.size());
    const QByteArray::DataPointer &buffer = body.data_ptr();
    // needsDetach is false only when this QByteArray alone holds the buffer, and freeSpaceAtBegin
    // is the room in front of the data; for example, a 90-byte head fits in front of a body that
    // has 128 free bytes before it.
    if (!buffer.needsDetach() && buffer.freeSpaceAtBegin() >= front.size()) {
        // The head fills the room before the body: the body is not copied again.
        m_prepared = std::exchange(body, QByteArray());
        m_prepared.prepend(front);
        return;
    }
    // Shared or without room: prepend would copy it into a buffer grown beyond need.
    m_prepared = joined(front, body);
    body = QByteArray();
}

QByteArray HttpReply::closingResponse() const
{
    return joined(head(true, body.size()), body);
}

QByteArray HttpReply::joined(const QByteArray &front, const QByteArray &content)
{
    QByteArray out;
    // Reserving the exact total makes the two appends fill one allocation.
    out.reserve(front.size() + content.size());
    out += front;
    out += content;
    return out;
}

QByteArray HttpReply::streamedHead(qint64 contentLength) const
{
    return head(false, contentLength);
}

QByteArray HttpReply::head(bool closing, qint64 contentLength) const
{
    static const QHash<int, QByteArray> reasons = {
        {200, "OK"},
        {201, "Created"},
        {204, "No Content"},
        {206, "Partial Content"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {409, "Conflict"},
        {413, "Content Too Large"},
        {416, "Range Not Satisfiable"},
        {422, "Unprocessable Content"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {503, "Service Unavailable"},
    };
    // A status missing from the table gets OK below 400 and Error from 400 up: 299 reads OK, 418
    // reads Error.
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                      reasons.value(status, status < 400 ? QByteArrayLiteral("OK")
                                                         : QByteArrayLiteral("Error")) +
                      "\r\n";
    for (const auto &[name, value] : headers)
        text += name + ": " + value + "\r\n";
    // Content-Length is written even when it is 0, so the client can find where the response ends.
    text += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    if (closing)
        text += "Connection: close\r\n";
    text += "\r\n";
    return text;
}

HttpReply &HttpReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    // Returning *this lets calls chain onto a factory, as in json(...).withHeader(...).
    headers.append({name, value});
    return *this;
}

} // namespace brisq::server
