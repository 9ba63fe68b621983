#pragma once

#include "backend/gateway/realtime/AccessToken.h"
#include "backend/gateway/realtime/Bindings.h"
#include "backend/gateway/realtime/PolicyClaims.h"

#include <QJsonValue>
#include <QList>
#include <QString>

class QTimer;

namespace brisq::server::realtime {

class FilterBudget;
class RealtimeSession;
class SubscriptionIndex;

struct Subscription {
    qint64 id = 0;
    Binding binding;
};

// A joined channel of one connection. While listed in a SubscriptionIndex it stays there
// until it is destroyed; its subscriptions do not change after that.
struct Channel {
    RealtimeSession *session = nullptr;
    QString topic;
    QJsonValue joinRef;
    quint64 generation = 0; // tells a delivery meant for an earlier join of the same topic
    QList<Subscription> subscriptions;
    // Closes the channel when its token expires. Deleted later: a channel may end from
    // within its own timer's signal.
    QTimer *expiry = nullptr;
    SubscriptionIndex *index = nullptr;
    // What its filters count against its account (released when the channel goes).
    FilterBudget *budget = nullptr;
    QString account;
    FilterCost cost;

    Channel() = default;
    Channel(const Channel &) = delete;
    Channel &operator=(const Channel &) = delete;
    ~Channel();

    const ChannelClaims &claims() const { return m_claims; }
    // The role and the claims `policy` says the access rules read: channels with equal keys
    // may read the same rows. Kept until the claims or the policy's reading change.
    const QByteArray &groupKey(const PolicyClaims &policy);
    // PolicyClaims::shareKey of the channel's claims, kept as the group key.
    const QByteArray &shareKey(const PolicyClaims &policy);
    void setClaims(ChannelClaims claims);

private:
    ChannelClaims m_claims;
    QByteArray m_groupKey;
    QByteArray m_shareKey;
    quint64 m_groupKeyVersion = 0;
    bool m_groupKeyKnown = false;
};

} // namespace brisq::server::realtime
