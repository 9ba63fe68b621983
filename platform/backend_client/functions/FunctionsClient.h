#pragma once

#include "platform/backend_client/common/ServiceContext.h"

#include <QCoroTask>
#include <QVariant>

namespace brisq::backend {

// Edge functions, called by name with the signed-in user's token.
//
//   const QVariantMap body{{"email", e}};   // named: docs/coroutines.md
//   QVariant data = co_await functions.invoke("create-employee", body);
//   if (data.toMap().contains("error")) ...
class FunctionsClient {
public:
    explicit FunctionsClient(ServiceContext context); // baseUrl: http://host/functions/v1

    // Posts `body` as JSON (none when invalid). Returns the reply decoded by its content
    // type: JSON as maps/lists, text as a string, anything else as bytes; an empty reply is
    // a null QVariant. A reply that is not a success throws FunctionsError.
    QCoro::Task<QVariant> invoke(QString name, QVariant body = {}) const;

private:
    ServiceContext m_context;
};

} // namespace brisq::backend
