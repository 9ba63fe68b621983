#include "shared_lib/services/ServiceSupport.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/utils/TransientRetry.h"

namespace brisq::shared {

namespace {

QCoro::Task<void> swallow(QCoro::Task<void> task)
{
    // Nobody waits for this work: its failure has nowhere to go.
    [[maybe_unused]] const backend::Outcome<void> dropped =
        co_await backend::outcomeOf(std::move(task));
}

} // namespace

backend::SupabaseClient &backendClient(backend::SupabaseClient *given)
{
    return given ? *given : SupabaseConfig::client();
}

QString signedInUserId(backend::SupabaseClient &client)
{
    const std::optional<backend::User> user = client.auth().currentUser();
    return user ? user->id : QString();
}

// Plain functions, not coroutines: a lambda built in a co_await statement loses its captures
// under GCC 12 (docs/coroutines.md).
QCoro::Task<QVariantList> retried(const backend::TransformQuery &query)
{
    return retryTransient<QVariantList>([query] { return query.execute(); });
}

QCoro::Task<std::optional<QVariantMap>> retried(const backend::SingleRowQuery &query)
{
    return retryTransient<std::optional<QVariantMap>>([query] { return query.execute(); });
}

QCoro::Task<void> retried(const backend::WriteQuery &query)
{
    return retryTransient<void>([query] { return query.execute(); });
}

QCoro::Task<QVariantList> retried(const backend::ReturningWriteQuery &query)
{
    return retryTransient<QVariantList>([query] { return query.execute(); });
}

QString columnList(std::initializer_list<QLatin1StringView> columns)
{
    QStringList list;
    for (QLatin1StringView column : columns)
        list.append(column);
    return list.join(QStringLiteral(", "));
}

QString isoUtc(const QDateTime &instant)
{
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

bool isUniqueViolation(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const backend::RestError &e) {
        return e.code() == tables::uniqueViolationCode;
    } catch (...) {
        return false;
    }
}

void runDetached(QCoro::Task<void> task)
{
    // Tasks start at once and finish on their own when their handle is dropped.
    [[maybe_unused]] QCoro::Task<void> running = swallow(std::move(task));
}

} // namespace brisq::shared
