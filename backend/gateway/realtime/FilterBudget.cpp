/*
 * Keeps per-account totals of filter cost in one hash: charged when a channel joins, released when
 * it goes, and checked against the account limits before a join.
 */
#include "backend/gateway/realtime/FilterBudget.h"

namespace brisq::server::realtime {

QString FilterBudget::accountOf(const ChannelClaims &claims, const QHostAddress &peer)
{
    const QString user = claims.claims.value(QLatin1String("sub")).toString();
    if (!user.isEmpty())
        return QStringLiteral("user:") + user;
    return claims.role + QLatin1Char('@') + peer.toString();
}

QString FilterBudget::refusal(const QString &account, const FilterCost &cost,
                              const FilterCost &replaced) const
{
    // Worked case: 10 values used, a replaced channel of 4 and a new cost of 6 give 12, which is
    // the figure checked against the limits.
    FilterCost total = used(account);
    total -= replaced;
    total += cost;
    return filterLimitPassed(total, kMaxFilterValuesPerAccount, kMaxUnkeyedFiltersPerAccount,
                             QStringLiteral("account"));
}

void FilterBudget::charge(const QString &account, const FilterCost &cost)
{
    m_used[account] += cost;
}

void FilterBudget::release(const QString &account, const FilterCost &cost)
{
    const auto found = m_used.find(account);
    // An account with nothing charged is left alone.
    if (found == m_used.end())
        return;
    *found -= cost;
    // The entry is removed once both counts are spent, so idle accounts do not stay in the hash.
    if (found->values <= 0 && found->unkeyed <= 0)
        m_used.erase(found);
}

} // namespace brisq::server::realtime
