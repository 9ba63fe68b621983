#include "platform/backend_client/functions/FunctionsClient.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/ErrorReply.h"
#include "platform/backend_client/common/Json.h"

namespace brisq::backend {

FunctionsClient::FunctionsClient(ServiceContext context)
    : m_context(std::move(context))
{
}

QCoro::Task<QVariant> FunctionsClient::invoke(QString name, QVariant body) const
{
    const ServiceContext context = m_context;
    HttpRequest request = co_await context.request("POST", QLatin1Char('/') + name);
    if (body.isValid()) {
        request.setHeader("Content-Type", "application/json");
        request.body = json::serialize(body);
    }
    const HttpResponse response = co_await context.transport->send(std::move(request));
    if (!response.isSuccess())
        throw ErrorReply::from(response).toError<FunctionsError>(response.status);
    const QByteArray type = response.header("Content-Type").toLower();
    if (response.body.isEmpty())
        co_return QVariant();
    if (type.contains("json"))
        co_return json::parse(response.body, QStringLiteral("reply of ") + name);
    if (type.startsWith("text/"))
        co_return QString::fromUtf8(response.body);
    co_return response.body;
}

} // namespace brisq::backend
