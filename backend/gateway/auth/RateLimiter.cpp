/*
 * Keeps failure times per e-mail address and per client under one mutex. allows prunes the old
 * times and compares the counts with the limits, recordFailure appends the current time, and
 * forget drops an address's list.
 */
#include "backend/gateway/auth/RateLimiter.h"

namespace brisq::backend {

int RateLimiter::countRecent(QList<qint64> &times, qint64 nowSeconds)
{
    // A failure exactly one window old is dropped: with 900 seconds, a failure at 100 no longer
    // counts at 1000.
    times.removeIf([&](qint64 t) { return t <= nowSeconds - m_limits.windowSeconds; });
    return int(times.size());
}

bool RateLimiter::allows(const QString &address, const QString &client, qint64 nowSeconds)
{
    QMutexLocker lock(&m_mutex);
    // Both counts must be under their limits. With the defaults, five failures in 15 minutes block
    // the address (5 is not below 5).
    return countRecent(m_byAddress[address], nowSeconds) < m_limits.perAddress &&
           countRecent(m_byClient[client], nowSeconds) < m_limits.perClient;
}

void RateLimiter::recordFailure(const QString &address, const QString &client, qint64 nowSeconds)
{
    QMutexLocker lock(&m_mutex);
    m_byAddress[address].append(nowSeconds);
    m_byClient[client].append(nowSeconds);
}

// Only the address's list is dropped; the client's failures still count.
void RateLimiter::forget(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    m_byAddress.remove(address);
}

} // namespace brisq::backend
