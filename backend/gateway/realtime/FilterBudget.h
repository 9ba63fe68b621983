#pragma once

#include "backend/gateway/realtime/AccessToken.h"
#include "backend/gateway/realtime/Bindings.h"

#include <QHash>
#include <QHostAddress>
#include <QString>

namespace brisq::server::realtime {

// The filters every joined channel of one account holds, over all its connections, so that
// opening more sockets does not multiply what one caller may make the index hold and every
// change compare. Lives on the event loop's thread with the channels.
class FilterBudget {
public:
    // Whose budget a channel joined with `claims` from `peer` draws on: the signed-in user;
    // for an API key, the key's role from that address.
    static QString accountOf(const ChannelClaims &claims, const QHostAddress &peer);

    FilterCost used(const QString &account) const { return m_used.value(account); }
    // Why adding `cost` to the account's, less `replaced` (a channel the join replaces), passes
    // its limits; empty when it fits.
    QString refusal(const QString &account, const FilterCost &cost,
                    const FilterCost &replaced = {}) const;
    void charge(const QString &account, const FilterCost &cost);
    void release(const QString &account, const FilterCost &cost);

private:
    QHash<QString, FilterCost> m_used;
};

} // namespace brisq::server::realtime
