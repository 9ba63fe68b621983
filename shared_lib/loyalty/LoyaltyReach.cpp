/*
 * Parses the answers of the near-reward and distribution procedures into NearRewardList and
 * LoyaltyDistribution, without touching the backend. Both readers give none only when the answer
 * is not an object. They give the empty or inactive value when the active flag is not a boolean
 * true. Otherwise every field is read with strict type checks, so text never passes as a number or
 * a flag.
 */
#include "shared_lib/loyalty/LoyaltyReach.h"

#include "shared_lib/constants/LoyaltyReachProcedures.h"

namespace brisq::shared {

namespace {

namespace near = tables::clients_near_reward;
namespace dist = tables::get_loyalty_reward_distribution;
namespace unit = tables::loyalty_unit;

bool isObject(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

// Only a boolean true is true: "true", 1 and the like are not.
bool exactlyTrue(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

// A number truncated toward zero; 0 when missing or not a number.
int truncated(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && value.typeId() != QMetaType::QString ? int(number) : 0;
}

QString textOr(const QVariant &value, QLatin1StringView fallback)
{
    // Any value that is not text, null included, falls back to the default.
    return value.typeId() == QMetaType::QString ? value.toString() : QString(fallback);
}

} // namespace

bool NearRewardList::inPoints() const
{
    return unit == unit::points;
}

int LoyaltyDistribution::total() const
{
    int sum = 0;
    for (const int count : buckets)
        sum += count;
    return sum;
}

bool LoyaltyDistribution::inPoints() const
{
    return programType == unit::points;
}

NearRewardList emptyNearRewardList()
{
    return NearRewardList{QString(unit::visits), {}};
}

std::optional<NearRewardList> nearRewardListOf(const QVariant &answer)
{
    if (!isObject(answer))
        return std::nullopt;
    const QVariantMap m = answer.toMap();
    // An inactive programme parses successfully, so the service returns the empty list instead of
    // throwing.
    if (!exactlyTrue(m.value(near::active)))
        return emptyNearRewardList();
    NearRewardList list{textOr(m.value(near::unit), unit::visits), {}};
    for (const QVariant &entry : m.value(near::clients).toList()) {
        // Entries that are not objects are skipped rather than failing the answer, so one bad row
        // leaves the others shown.
        if (!isObject(entry))
            continue;
        const QVariantMap c = entry.toMap();
        list.clients.append({c.value(near::client_name).toString().trimmed(),
                             truncated(c.value(near::remaining)), exactlyTrue(c.value(near::ready))});
    }
    return list;
}

std::optional<LoyaltyDistribution> loyaltyDistributionOf(const QVariant &answer)
{
    if (!isObject(answer))
        return std::nullopt;
    const QVariantMap m = answer.toMap();
    // The default value is inactive, with an empty program type and no buckets.
    if (!exactlyTrue(m.value(dist::active)))
        return LoyaltyDistribution{};
    LoyaltyDistribution d{true, textOr(m.value(dist::programType), unit::visits), {}};
    // A buckets value that is not a map gives no buckets; each count is truncated, so total sums
    // whole numbers.
    const QVariantMap buckets = m.value(dist::buckets).toMap();
    for (auto it = buckets.cbegin(); it != buckets.cend(); ++it)
        d.buckets.insert(it.key(), truncated(it.value()));
    return d;
}

} // namespace brisq::shared
