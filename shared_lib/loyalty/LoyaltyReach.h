#pragma once

// Where a salon's clients stand on their loyalty cards, as the two backend procedures answer
// it (shared_lib/constants/LoyaltyReachProcedures.h): the clients about to earn a reward and
// how the clients of a period spread over the cards. Pure: the answers are read here, so they
// can be checked on hand-made maps.
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace brisq::shared {

struct NearRewardClient {
    QString name;      // trimmed, possibly empty
    int remaining = 0; // what the client still lacks, in the list's unit
    bool ready = false; // the reward is earned and waits to be used
    bool operator==(const NearRewardClient &) const = default;
};

struct NearRewardList {
    QString unit; // "visits" or "points"
    QList<NearRewardClient> clients;
    bool operator==(const NearRewardList &) const = default;
    bool inPoints() const;
};

struct LoyaltyDistribution {
    bool active = false;
    QString programType; // "visits" or "points"; empty when inactive
    QMap<QString, int> buckets; // bucket name -> clients
    bool operator==(const LoyaltyDistribution &) const = default;
    int total() const;
    bool inPoints() const;
};

// The empty list of unit "visits" (an inactive programme, and the block before its first load).
NearRewardList emptyNearRewardList();

// The answer of `clients_near_reward`; none when it is not an object (a malformed answer).
std::optional<NearRewardList> nearRewardListOf(const QVariant &answer);

// The answer of `get_loyalty_reward_distribution`; none when it is not an object.
std::optional<LoyaltyDistribution> loyaltyDistributionOf(const QVariant &answer);

} // namespace brisq::shared
