/*
 * Unhooks a channel from its index, its budget and its expiry timer when it ends, and caches its
 * group and share keys per policy version.
 */
#include "backend/gateway/realtime/Channel.h"

#include "backend/gateway/realtime/FilterBudget.h"
#include "backend/gateway/realtime/SubscriptionIndex.h"

#include <QTimer>

namespace brisq::server::realtime {

Channel::~Channel()
{
    if (index)
        index->remove(*this);
    if (budget)
        budget->release(account, cost);
    if (expiry) {
        expiry->stop();
        expiry->deleteLater();
    }
}

const QByteArray &Channel::groupKey(const PolicyClaims &policy)
{
    // Both keys are recomputed together whenever the claims changed or the policy's version moved
    // on.
    if (!m_groupKeyKnown || m_groupKeyVersion != policy.version) {
        m_groupKey = policy.groupKey(m_claims.role, m_claims.claims, m_claims.claimsJson);
        m_shareKey = policy.shareKey(m_claims.role, m_claims.claims);
        m_groupKeyVersion = policy.version;
        m_groupKeyKnown = true;
    }
    return m_groupKey;
}

const QByteArray &Channel::shareKey(const PolicyClaims &policy)
{
    // Called only for its side effect of refreshing both cached keys.
    groupKey(policy);
    return m_shareKey;
}

void Channel::setClaims(ChannelClaims claims)
{
    m_claims = std::move(claims);
    // The next groupKey or shareKey call rebuilds both keys from the new claims.
    m_groupKeyKnown = false;
}

} // namespace brisq::server::realtime
