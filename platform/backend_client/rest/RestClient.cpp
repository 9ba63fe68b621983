#include "platform/backend_client/rest/RestClient.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/ErrorReply.h"
#include "platform/backend_client/common/Json.h"

namespace brisq::backend {

RestClient::RestClient(ServiceContext context)
    : m_context(std::move(context))
{
}

TableQuery RestClient::from(const QString &table) const
{
    QueryState state;
    state.context = m_context;
    state.table = table;
    return TableQuery(std::move(state));
}

QCoro::Task<QVariant> RestClient::rpc(QString function, QVariantMap params,
                                      std::chrono::milliseconds timeout) const
{
    const ServiceContext context = m_context;
    HttpRequest request = co_await context.request("POST", QStringLiteral("/rpc/") + function);
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
    request.body = json::serialize(params);
    request.timeout = timeout;
    const HttpResponse response = co_await context.transport->send(std::move(request));
    if (!response.isSuccess())
        throw ErrorReply::from(response).toError<RestError>(response.status);
    co_return json::parse(response.body, QStringLiteral("result of ") + function);
}

} // namespace brisq::backend
