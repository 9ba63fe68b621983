#pragma once

#include "backend/gateway/server/ApiAuth.h"

#include <QHash>
#include <QMutex>

#include <optional>

namespace brisq::server {

// The callers of credentials verified lately, so that a client sending the same key and token
// request after request has their signatures checked and their claims read once. Keyed by the
// credentials' exact bytes and the secret they were checked with; bounded (full, it starts
// again empty). An entry is used only before the earliest expiry of its tokens: past it the
// full check runs again and refuses them as it always did. Thread-safe.
class VerifiedCallers {
public:
    static constexpr qsizetype kCapacity = 1024;

    std::optional<Caller> find(const CallerCredentials &credentials, const QByteArray &secret,
                               qint64 nowSeconds) const;
    // `expiresAt`: the earliest `exp` of the credentials' tokens, none when no token has one.
    void insert(const CallerCredentials &credentials, const QByteArray &secret,
                const Caller &caller, std::optional<qint64> expiresAt);

private:
    struct Entry {
        QByteArray secret;
        Caller caller;
        std::optional<qint64> expiresAt;
    };
    static QByteArray keyOf(const CallerCredentials &credentials);

    mutable QMutex m_lock;
    QHash<QByteArray, Entry> m_entries;
};

} // namespace brisq::server
