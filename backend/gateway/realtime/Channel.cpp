#include "backend/gateway/realtime/Channel.h"

#include "backend/gateway/realtime/SubscriptionIndex.h"

#include <QTimer>

namespace brisq::server::realtime {

Channel::~Channel()
{
    if (index)
        index->remove(*this);
    if (expiry) {
        expiry->stop();
        expiry->deleteLater();
    }
}

void Channel::setClaims(ChannelClaims claims)
{
    m_claims = std::move(claims);
    m_readerKey = m_claims.role.toUtf8() + '\n' + m_claims.claimsJson;
}

} // namespace brisq::server::realtime
