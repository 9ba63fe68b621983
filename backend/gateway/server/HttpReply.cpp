#include "backend/gateway/server/HttpReply.h"

#include <QHash>
#include <QJsonDocument>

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

QByteArray HttpReply::closingResponse() const
{
    static const QHash<int, QByteArray> reasons = {
        {400, "Bad Request"},         {413, "Content Too Large"},
        {431, "Request Header Fields Too Large"}, {501, "Not Implemented"},
        {503, "Service Unavailable"},
    };
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                     reasons.value(status, QByteArrayLiteral("Error")) + "\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + body;
}

HttpReply &HttpReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

} // namespace brisq::server
