#pragma once

#include "platform/backend_client/rest/Query.h"

namespace brisq::backend {

// Tables and procedures over the REST interface.
//
//   RestClient rest(context);   // context.baseUrl = http://host/rest/v1
//   auto row = co_await rest.from("professionals").select("id, market")
//                  .eq("id", uid).maybeSingle().execute();
//   const QVariantMap parameters{{"p_pro_id", id}, {"p_q", q}};   // named: docs/coroutines.md
//   QVariant result = co_await rest.rpc("search_clients", parameters, std::chrono::seconds(10));
class RestClient {
public:
    explicit RestClient(ServiceContext context);

    TableQuery from(const QString &table) const;

    // Calls a procedure with named parameters (a JSON object). Returns the decoded reply:
    // a list of row maps, a scalar, or null. timeout zero: no limit.
    QCoro::Task<QVariant> rpc(QString function, QVariantMap params = {},
                              std::chrono::milliseconds timeout = {}) const;

private:
    ServiceContext m_context;
};

} // namespace brisq::backend
