#pragma once

// Keeps two entries of the signed-in account's metadata, "first_name" and "market", equal to
// the profile: the market holder mirrors each market switch, the profile editor the first
// name after a save.
//
//   AuthEmailMetadata::followMarket(*marketProvider);   // once, at start-up
//   AuthEmailMetadata::Fields fields;   // named: see docs/coroutines.md
//   fields.firstName = firstName.trimmed();
//   co_await AuthEmailMetadata::sync(std::move(fields));
#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class MarketProvider;

class AuthEmailMetadata {
public:
    struct Fields {
        std::optional<QString> firstName;
        std::optional<QString> market;
    };

    // Without a signed-in user does nothing. Sends only the given, non-empty fields that differ
    // from the account's metadata, and nothing when none does. Never fails: a failure is
    // dropped silently. The first form works on the process's client.
    static QCoro::Task<void> sync(Fields fields);
    static QCoro::Task<void> sync(backend::SupabaseClient &client, Fields fields);

    // The same update for a caller that shows its failure (the profile save): a refused or
    // failed update reaches the caller. Nothing to send, or nobody signed in, is success.
    static QCoro::Task<void> syncReportingFailure(backend::SupabaseClient &client, Fields fields);

    // The entries of `fields` that would change `metadata`.
    static QVariantMap changes(const QVariantMap &metadata, const Fields &fields);

    // Mirrors every market switch of the holder into the account, without waiting for it. With
    // no client given, the process's client.
    static void followMarket(MarketProvider &market, backend::SupabaseClient *client = nullptr);
};

} // namespace brisq::shared
