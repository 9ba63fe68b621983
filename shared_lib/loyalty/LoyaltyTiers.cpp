/*
 * Tier and perk editing rules, plus the checks a save must pass. Each tier is a map holding a key,
 * a label, a threshold and a perks map. Every with… function returns a changed copy and never
 * edits in place. Perk values are stored as the table holds them: whole numbers, except the
 * multiplier, which is a real number. The steppers instead count in whole steps, with the
 * multiplier in tenths, so tierPerkStep and withTierPerkStep convert between the two.
 * loyaltySaveProblem runs the reward checks first and reaches tierProblem only when the programme
 * and its tiers are both on.
 */
#include "shared_lib/loyalty/LoyaltyTiers.h"

#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"
#include "shared_lib/utils/VariantNumbers.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {
namespace ls = tables::loyalty_settings;

QLatin1StringView perkKey(TierPerk perk)
{
    switch (perk) {
    case TierPerk::Discount:
        return ls::key::discountPercent;
    case TierPerk::FasterReward:
        return ls::key::visitsRequired;
    case TierPerk::PointsMultiplier:
        return ls::key::pointsMultiplier;
    case TierPerk::Note:
        return ls::key::note;
    }
    // This is reached only for a value outside the enumerators.
    return ls::key::note;
}

QVariantMap perksOf(const QVariantMap &tier)
{
    return tier.value(ls::key::perks).toMap();
}

QVariantMap withPerks(const QVariantMap &tier, const QVariantMap &perks)
{
    QVariantMap changed = tier;
    changed.insert(ls::key::perks, perks);
    return changed;
}

QVariantMap tier(const QString &key, const QString &label, int threshold, QVariantMap perks)
{
    return {{ls::key::tierKey, key},
            {ls::key::label, label},
            {ls::key::threshold, threshold},
            {ls::key::perks, perks}};
}

bool freeServiceWithoutService(const QVariantList &rewards)
{
    return std::any_of(rewards.begin(), rewards.end(), [](const QVariant &reward) {
        const QVariantMap r = reward.toMap();
        return rewardKindOf(r) == RewardKind::FreeService && freeServiceNameOf(r).isEmpty();
    });
}

// The checks run on tiers in list order, and the first failing tier decides the problem.
std::optional<LoyaltyProblem> tierProblem(const QVariantList &tiers)
{
    if (tiers.isEmpty())
        return LoyaltyProblem::NoTier;
    QSet<int> thresholds;
    bool anyPerk = false;
    for (const QVariant &entry : tiers) {
        const QVariantMap t = entry.toMap();
        if (tierLabelOf(t).trimmed().isEmpty())
            return LoyaltyProblem::TierWithoutName;
        const int threshold = tierThresholdOf(t);
        // For example, thresholds 3, 10, 3 stop at the third tier with SameThreshold.
        if (thresholds.contains(threshold))
            return LoyaltyProblem::SameThreshold;
        thresholds.insert(threshold);
        const QVariant discount = perksOf(t).value(ls::key::discountPercent);
        // A discount is optional, but when present it must pass isNumber and lie within 1..100. So
        // 0.5 fails and 100 passes.
        if (!discount.isNull()) {
            const double percent = discount.toDouble();
            if (!isNumber(discount) || percent < 1 || percent > 100)
                return LoyaltyProblem::DiscountOutOfRange;
        }
        // anyPerk accumulates across all tiers, so a perkless Bronze still passes when another
        // tier has a discount.
        for (TierPerk perk : {TierPerk::Discount, TierPerk::FasterReward,
                              TierPerk::PointsMultiplier, TierPerk::Note})
            anyPerk = anyPerk || tierHasPerk(t, perk);
    }
    // NoPerk is reported only after every tier has passed the earlier checks.
    if (!anyPerk)
        return LoyaltyProblem::NoPerk;
    return std::nullopt;
}

} // namespace

QString tierKeyOf(const QVariantMap &tier)
{
    return tier.value(ls::key::tierKey).toString();
}

QString tierLabelOf(const QVariantMap &tier)
{
    return tier.value(ls::key::label).toString();
}

int tierThresholdOf(const QVariantMap &tier)
{
    return wholeNumberOr(tier.value(ls::key::threshold), 0);
}

bool tierHasPerk(const QVariantMap &tier, TierPerk perk)
{
    const QVariantMap perks = perksOf(tier);
    if (perk == TierPerk::Note)
        return !perks.value(ls::key::note).toString().trimmed().isEmpty();
    // A key present with a null value counts as absent.
    return perks.contains(perkKey(perk)) && !perks.value(perkKey(perk)).isNull();
}

int tierPerkStep(const QVariantMap &tier, TierPerk perk, int visitsPerCycle)
{
    if (!tierHasPerk(tier, perk))
        return perkSwitchOnStep(perk, visitsPerCycle);
    const QVariant value = perksOf(tier).value(perkKey(perk));
    if (perk == TierPerk::PointsMultiplier)
        return int(std::lround(value.toDouble() * 10));
    return wholeNumberOr(value, perkSwitchOnStep(perk, visitsPerCycle));
}

QString tierNoteOf(const QVariantMap &tier)
{
    return perksOf(tier).value(ls::key::note).toString();
}

int perkSwitchOnStep(TierPerk perk, int visitsPerCycle)
{
    switch (perk) {
    case TierPerk::Discount:
        return 5;
    case TierPerk::FasterReward:
        // For example, an 8-visit card gives 7, and a 1-visit card is raised to 1 rather than 0.
        return std::clamp(visitsPerCycle - 1, 1, 20);
    case TierPerk::PointsMultiplier:
        return 15;
    case TierPerk::Note:
        return 0;
    }
    return 0;
}

PerkRange perkRange(TierPerk perk, int visitsPerCycle)
{
    switch (perk) {
    case TierPerk::Discount:
        return {1, 100, 1};
    case TierPerk::FasterReward:
        // The maximum is at least 1, so a card of 0 visits still has a valid range.
        return {1, std::max(1, visitsPerCycle), 1};
    case TierPerk::PointsMultiplier:
        return {11, 50, 5};
    case TierPerk::Note:
        // A note is text, so it has no stepper range.
        return {0, 0, 0};
    }
    return {0, 0, 0};
}

QVariantMap withTierLabel(const QVariantMap &tier, const QString &label)
{
    QVariantMap changed = tier;
    changed.insert(ls::key::label, label);
    return changed;
}

QVariantMap withTierThreshold(const QVariantMap &tier, int threshold)
{
    QVariantMap changed = tier;
    // Negative thresholds are stored as 0.
    changed.insert(ls::key::threshold, std::max(0, threshold));
    return changed;
}

QVariantMap withTierPerkSwitched(const QVariantMap &tier, TierPerk perk, bool on,
                                 int visitsPerCycle)
{
    QVariantMap perks = perksOf(tier);
    // The old value is removed first, so switching on always resets the perk to its switch-on
    // value.
    perks.remove(perkKey(perk));
    // Switching the note either way only removes it; a note is added only through withTierNote.
    if (!on || perk == TierPerk::Note)
        return withPerks(tier, perks);
    const QVariantMap changed = withPerks(tier, perks);
    return withTierPerkStep(changed, perk, perkSwitchOnStep(perk, visitsPerCycle));
}

QVariantMap withTierPerkStep(const QVariantMap &tier, TierPerk perk, int value)
{
    QVariantMap perks = perksOf(tier);
    // The stepper value is converted back to a real: 15 tenths are stored as 1.5. The value is not
    // clamped to perkRange here.
    if (perk == TierPerk::PointsMultiplier)
        perks.insert(perkKey(perk), value / 10.0);
    else if (perk != TierPerk::Note)
        perks.insert(perkKey(perk), value);
    return withPerks(tier, perks);
}

QVariantMap withTierNote(const QVariantMap &tier, const QString &note)
{
    QVariantMap perks = perksOf(tier);
    const QString trimmed = note.trimmed();
    if (trimmed.isEmpty())
        perks.remove(ls::key::note);
    else
        perks.insert(ls::key::note, trimmed);
    return withPerks(tier, perks);
}

int thresholdStep(bool pointsMode)
{
    return pointsMode ? 100 : 1;
}

QVariantList seededTiers(bool pointsMode, LoyaltyLanguage language)
{
    const bool french = language == LoyaltyLanguage::French;
    // Bronze starts without perks, and Argent and Or carry the discounts that satisfy the NoPerk
    // check.
    return {
        tier(QStringLiteral("bronze"), french ? QStringLiteral("Bronze") : QStringLiteral("Bronce"),
             pointsMode ? 200 : 3, {}),
        tier(QStringLiteral("silver"), french ? QStringLiteral("Argent") : QStringLiteral("Plata"),
             pointsMode ? 800 : 10, {{ls::key::discountPercent, 5}}),
        tier(QStringLiteral("gold"), french ? QStringLiteral("Or") : QStringLiteral("Oro"),
             pointsMode ? 2000 : 25, {{ls::key::discountPercent, 10}}),
    };
}

QVariantList withTierAdded(const QVariantList &tiers, bool pointsMode, qint64 micros)
{
    // The new threshold follows the last entry in the list, not the highest one. For example,
    // after tiers ending at 25 visits the new tier gets 30; an empty list gives 5 or 500.
    const int last = tiers.isEmpty() ? 0 : tierThresholdOf(tiers.last().toMap());
    QVariantList changed = tiers;
    changed.append(tier(QStringLiteral("tier_") + QString::number(micros), QString(),
                        last + (pointsMode ? 500 : 5), {}));
    return changed;
}

QVariantList tiersSorted(const QVariantList &tiers)
{
    QVariantList sorted = tiers;
    // Ties keep their list order because the sort is stable.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariant &a, const QVariant &b) {
        return tierThresholdOf(a.toMap()) < tierThresholdOf(b.toMap());
    });
    return sorted;
}

LoyaltySettings withTiersSwitched(LoyaltySettings settings, bool on, LoyaltyLanguage language)
{
    settings.tiersActive = on;
    // Switching on again keeps a non-empty list as it is.
    if (on && settings.tiers.isEmpty())
        settings.tiers = seededTiers(settings.pointsMode(), language);
    return settings;
}

std::optional<LoyaltyProblem> loyaltySaveProblem(const LoyaltySettings &settings)
{
    const bool points = settings.pointsMode();
    // In visits mode, the cycle rewards and the default reward are checked together. In points
    // mode, only the catalogue is checked.
    const QVariantList inUse =
        points ? settings.pointsRewards : settings.rewards + QVariantList{settings.defaultReward};
    // This check runs even when the programme is off.
    if (freeServiceWithoutService(inUse))
        return LoyaltyProblem::FreeServiceWithoutService;
    if (settings.active && points && settings.pointsRewards.isEmpty())
        return LoyaltyProblem::PointsWithoutCatalogue;
    if (settings.active && settings.tiersActive)
        return tierProblem(settings.tiers);
    return std::nullopt;
}

} // namespace brisq::shared
