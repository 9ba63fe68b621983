/*
 * Pure edits of the loyalty settings' reward maps: it reads a reward's kind, discount and
 * services, and answers changed copies of a reward, of the cycle reward list and of the points
 * catalogue. List edits go through withEntry or an append. Each list is then re-sorted by the key
 * that must stay unique, the cycle number or the points cost. usedByAnother is the uniqueness
 * check behind both the adders and the step rules, and an index outside the list leaves it
 * unchanged.
 */
#include "shared_lib/loyalty/LoyaltyRewards.h"

#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/utils/VariantNumbers.h"

#include <algorithm>

namespace brisq::shared {

namespace {
namespace ls = tables::loyalty_settings;
namespace svc = tables::services;

QVariantList sortedBy(QVariantList list, QLatin1StringView key)
{
    // stable_sort keeps entries with equal keys in their previous order; a missing key sorts as 0,
    // before every set one.
    std::stable_sort(list.begin(), list.end(), [key](const QVariant &a, const QVariant &b) {
        return wholeNumberOr(a.toMap().value(key), 0) < wholeNumberOr(b.toMap().value(key), 0);
    });
    return list;
}

// Passing index -1 excludes no entry, so the adders check the whole list.
bool usedByAnother(const QVariantList &list, int index, QLatin1StringView key, int value)
{
    for (int i = 0; i < list.size(); ++i)
        if (i != index && wholeNumberOr(list.at(i).toMap().value(key), 0) == value)
            return true;
    return false;
}

bool valid(const QVariantList &list, int index)
{
    return index >= 0 && index < list.size();
}

} // namespace

RewardKind rewardKindOf(const QVariantMap &reward)
{
    // Any type other than free_service, a missing one included, reads as a discount.
    return reward.value(ls::key::type).toString() == ls::reward_type::free_service
               ? RewardKind::FreeService
               : RewardKind::Discount;
}

int rewardDiscountPercentOf(const QVariantMap &reward)
{
    return wholeNumberOr(reward.value(ls::key::discountPercent), 10);
}

QStringList eligibleServiceIdsOf(const QVariantMap &reward)
{
    QStringList ids;
    for (const QVariant &id : reward.value(ls::key::eligibleServiceIds).toList())
        ids.append(id.toString());
    return ids;
}

QString freeServiceNameOf(const QVariantMap &reward)
{
    return reward.value(ls::key::serviceName).toString();
}

QVariantMap withRewardKind(const QVariantMap &reward, RewardKind kind)
{
    QVariantMap changed = reward;
    if (kind == RewardKind::Discount) {
        changed.insert(ls::key::type, ls::reward_type::discount);
        // Writing the current percent (10 when none) makes the discount explicit after the switch.
        changed.insert(ls::key::discountPercent, rewardDiscountPercentOf(reward));
    } else {
        changed.insert(ls::key::type, ls::reward_type::free_service);
    }
    return changed;
}

std::optional<int> typedDiscountPercent(const QString &typed)
{
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 100)
        return std::nullopt;
    return value;
}

QVariantMap withDiscountPercent(const QVariantMap &reward, int percent)
{
    QVariantMap changed = reward;
    changed.insert(ls::key::discountPercent, percent);
    return changed;
}

QVariantMap withEligibleServiceToggled(const QVariantMap &reward, const QString &serviceId)
{
    QStringList ids = eligibleServiceIdsOf(reward);
    // removeAll gives the number removed, so 0 means the id was absent and it is appended;
    // duplicates of a present id all go together.
    if (!ids.removeAll(serviceId))
        ids.append(serviceId);
    QVariantMap changed = reward;
    // The ids are stored as a variant list, the shape eligibleServiceIdsOf reads back with toList.
    changed.insert(ls::key::eligibleServiceIds, QVariant(ids).toList());
    return changed;
}

QVariantMap withFreeService(const QVariantMap &reward, const QVariantMap &service)
{
    QVariantMap changed = reward;
    changed.insert(ls::key::serviceName, serviceNameOf(service));
    changed.insert(ls::key::servicePrice, servicePriceOf(service));
    return changed;
}

QString serviceIdOf(const QVariantMap &service)
{
    return service.value(svc::col::id).toString();
}

QString serviceNameOf(const QVariantMap &service)
{
    return service.value(svc::col::name).toString();
}

double servicePriceOf(const QVariantMap &service)
{
    const QVariant price = service.value(svc::col::price);
    // A price that is not a number, such as text, reads 0 instead of being parsed.
    return isNumber(price) ? price.toDouble() : 0.0;
}

int cycleNumberOf(const QVariantMap &reward)
{
    return wholeNumberOr(reward.value(ls::key::cycleNumber), 0);
}

QVariantList withCycleRewardAdded(const QVariantList &rewards)
{
    // The search finds the smallest free cycle from 1; e.g. cycles 1, 2 and 4 give 3.
    int cycle = 1;
    while (usedByAnother(rewards, -1, ls::key::cycleNumber, cycle))
        ++cycle;
    QVariantList changed = rewards;
    QVariantMap added = tenPercentDiscount();
    added.insert(ls::key::cycleNumber, cycle);
    changed.append(added);
    return sortedBy(changed, ls::key::cycleNumber);
}

bool cycleStepAllowed(const QVariantList &rewards, int index, int delta)
{
    if (!valid(rewards, index))
        return false;
    const int target = cycleNumberOf(rewards.at(index).toMap()) + delta;
    // E.g. with cycles 1 and 3, moving cycle 3 by -1 lands on the free 2 and is allowed, while -2
    // hits 1 and is refused.
    return target >= 1 && !usedByAnother(rewards, index, ls::key::cycleNumber, target);
}

QVariantList withCycleNumber(const QVariantList &rewards, int index, int cycle)
{
    if (!valid(rewards, index))
        return rewards;
    QVariantMap entry = rewards.at(index).toMap();
    entry.insert(ls::key::cycleNumber, cycle);
    // No uniqueness check is made here; cycleStepAllowed is the check for a step.
    return sortedBy(withEntry(rewards, index, entry), ls::key::cycleNumber);
}

int pointsCostOf(const QVariantMap &reward)
{
    return wholeNumberOr(reward.value(ls::key::pointsCost), 0);
}

QVariantList withPointsRewardAdded(const QVariantList &catalogue)
{
    // The search finds the first free multiple of 100; e.g. costs 100 and 300 give 200.
    int cost = 100;
    while (usedByAnother(catalogue, -1, ls::key::pointsCost, cost))
        cost += 100;
    QVariantList changed = catalogue;
    QVariantMap added = tenPercentDiscount();
    added.insert(ls::key::pointsCost, cost);
    changed.append(added);
    return sortedBy(changed, ls::key::pointsCost);
}

bool costStepAllowed(const QVariantList &catalogue, int index, int delta)
{
    if (!valid(catalogue, index))
        return false;
    const int cost = pointsCostOf(catalogue.at(index).toMap());
    // A step down must leave the cost above 0: cost 50 with delta -50 is refused, while cost 100
    // with -50 passes if no other reward costs 50.
    if (delta < 0 && cost <= -delta)
        return false;
    return !usedByAnother(catalogue, index, ls::key::pointsCost, cost + delta);
}

QVariantList withPointsCost(const QVariantList &catalogue, int index, int cost)
{
    if (!valid(catalogue, index))
        return catalogue;
    QVariantMap entry = catalogue.at(index).toMap();
    entry.insert(ls::key::pointsCost, cost);
    return sortedBy(withEntry(catalogue, index, entry), ls::key::pointsCost);
}

QVariantList withoutEntry(const QVariantList &list, int index)
{
    QVariantList changed = list;
    if (valid(list, index))
        changed.removeAt(index);
    return changed;
}

QVariantList withEntry(const QVariantList &list, int index, const QVariantMap &entry)
{
    QVariantList changed = list;
    if (valid(list, index))
        changed[index] = entry;
    return changed;
}

} // namespace brisq::shared
