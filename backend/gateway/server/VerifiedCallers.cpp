/*
 * Caches verified callers under a mutex. keyOf joins the API key and bearer token into one hash
 * key. find returns the cached Caller only when the secret matches and the entry is unexpired.
 * insert stores an entry, first emptying the whole table once it holds kCapacity.
 */
#include "backend/gateway/server/VerifiedCallers.h"

#include <QMutexLocker>

namespace brisq::server {

QByteArray VerifiedCallers::keyOf(const CallerCredentials &credentials)
{
    // Header values hold no line break, so the two cannot run into each other.
    return credentials.apiKey + '\n' + credentials.bearer;
}

std::optional<Caller> VerifiedCallers::find(const CallerCredentials &credentials,
                                            const QByteArray &secret, qint64 nowSeconds) const
{
    const QByteArray key = keyOf(credentials);
    const QMutexLocker locker(&m_lock);
    const auto found = m_entries.constFind(key);
    // An expiry equal to nowSeconds already counts as expired, and an entry checked with another
    // secret is a miss.
    if (found == m_entries.cend() || found->secret != secret ||
        (found->expiresAt && *found->expiresAt <= nowSeconds))
        return std::nullopt;
    return found->caller;
}

void VerifiedCallers::insert(const CallerCredentials &credentials, const QByteArray &secret,
                             const Caller &caller, std::optional<qint64> expiresAt)
{
    QByteArray key = keyOf(credentials);
    const QMutexLocker locker(&m_lock);
    // Clearing everything instead of evicting one entry keeps the size at or below 1024.
    if (m_entries.size() >= kCapacity)
        m_entries.clear();
    m_entries.insert(std::move(key), Entry{secret, caller, expiresAt});
}

} // namespace brisq::server
