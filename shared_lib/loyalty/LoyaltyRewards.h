#pragma once

// The reward objects of the loyalty programme as the settings screen edits them: a reward's
// kind, discount, eligible services and free service; the cycle rewards and the points
// catalogue, with the steps their pickers may take. Every edit answers a new object or list;
// switching a reward's kind keeps the keys of the other kind.
//
//   QVariantList cycles = withCycleRewardAdded(settings.rewards);   // cycle 1, 2, 3...
//   cycles[0] = withRewardKind(cycles[0].toMap(), RewardKind::FreeService);
#include "shared_lib/loyalty/LoyaltySettings.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace brisq::shared {

enum class RewardKind { Discount, FreeService };

RewardKind rewardKindOf(const QVariantMap &reward);
// The discount, 10 when the reward names none.
int rewardDiscountPercentOf(const QVariantMap &reward);
QStringList eligibleServiceIdsOf(const QVariantMap &reward);
QString freeServiceNameOf(const QVariantMap &reward);

// "Réduction": a discount of the reward's percentage (10 when none); "Service offert": a free
// service. The other kind's keys stay.
QVariantMap withRewardKind(const QVariantMap &reward, RewardKind kind);
// The percentage typed, when it is a whole number from 1 to 100; none otherwise.
std::optional<int> typedDiscountPercent(const QString &typed);
QVariantMap withDiscountPercent(const QVariantMap &reward, int percent);
// Adds the service to the eligible ones, or takes it out when it is there.
QVariantMap withEligibleServiceToggled(const QVariantMap &reward, const QString &serviceId);
// The free service chosen: its name and its price (0 without one).
QVariantMap withFreeService(const QVariantMap &reward, const QVariantMap &service);

// A service row of the salon as the reward editors show it.
QString serviceIdOf(const QVariantMap &service);
QString serviceNameOf(const QVariantMap &service);
double servicePriceOf(const QVariantMap &service);

// Cycle rewards: the cycle of each, 1 for the first completed card.
int cycleNumberOf(const QVariantMap &reward);
// Appends a 10 % discount for the smallest cycle no other reward uses; sorted by cycle.
QVariantList withCycleRewardAdded(const QVariantList &rewards);
// Whether the reward at `index` may move to cycle number + delta: never below 1, never onto a
// cycle another reward uses.
bool cycleStepAllowed(const QVariantList &rewards, int index, int delta);
QVariantList withCycleNumber(const QVariantList &rewards, int index, int cycle);

// The points catalogue: the price of each reward in points.
int pointsCostOf(const QVariantMap &reward);
// Appends a 10 % discount at the first of 100, 200, 300... no reward costs; sorted by cost.
QVariantList withPointsRewardAdded(const QVariantList &catalogue);
// Whether the reward at `index` may move by delta (±50): the cost stays above 0 and lands on
// no cost another reward has.
bool costStepAllowed(const QVariantList &catalogue, int index, int delta);
QVariantList withPointsCost(const QVariantList &catalogue, int index, int cost);

QVariantList withoutEntry(const QVariantList &list, int index);
QVariantList withEntry(const QVariantList &list, int index, const QVariantMap &entry);

} // namespace brisq::shared
