#include "shared_lib/auth/AuthEmailMetadata.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/providers/MarketProvider.h"

#include <QPointer>

namespace brisq::shared {

namespace meta = tables::auth_metadata;

QVariantMap AuthEmailMetadata::changes(const QVariantMap &metadata, const Fields &fields)
{
    QVariantMap changed;
    auto put = [&](QLatin1StringView key, const std::optional<QString> &value) {
        if (value && !value->isEmpty() && metadata.value(key).toString() != *value)
            changed.insert(key, *value);
    };
    put(meta::first_name, fields.firstName);
    put(meta::market, fields.market);
    return changed;
}

QCoro::Task<void> AuthEmailMetadata::syncReportingFailure(backend::SupabaseClient &client,
                                                          Fields fields)
{
    const std::optional<backend::User> user = client.auth().currentUser();
    if (!user)
        co_return;
    backend::UserAttributes attributes;
    attributes.data = changes(user->userMetadata, fields);
    if (attributes.data->isEmpty())
        co_return;
    [[maybe_unused]] const backend::User updated =
        co_await client.auth().updateUser(std::move(attributes));
}

QCoro::Task<void> AuthEmailMetadata::sync(backend::SupabaseClient &client, Fields fields)
{
    // A failure is dropped: the metadata is a convenience copy of the profile, and the next
    // sync puts it right.
    [[maybe_unused]] const backend::Outcome<void> updated =
        co_await backend::outcomeOf(syncReportingFailure(client, std::move(fields)));
}

QCoro::Task<void> AuthEmailMetadata::sync(Fields fields)
{
    backend::SupabaseClient *client = nullptr;
    try {
        client = &SupabaseConfig::client();
    } catch (...) {
        co_return; // no client yet, so nobody is signed in
    }
    co_await sync(*client, std::move(fields));
}

void AuthEmailMetadata::followMarket(MarketProvider &market, backend::SupabaseClient *client)
{
    QPointer<backend::SupabaseClient> given(client);
    QObject::connect(&market, &MarketProvider::accountMarketChanged, &market,
                     [given, hasClient = client != nullptr](const QString &marketId) {
                         Fields fields{std::nullopt, marketId};
                         if (!hasClient)
                             sync(std::move(fields)); // runs on by itself
                         else if (given)
                             sync(*given, std::move(fields));
                     });
}

} // namespace brisq::shared
