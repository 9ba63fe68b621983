#pragma once

// The client tiers of the loyalty programme as the tiers editor changes them, and the checks
// the settings run before a save.
//
//   settings = withTiersSwitched(settings, true, LoyaltyLanguage::French); // seeds three
//   if (const auto problem = loyaltySaveProblem(settings)) { /* say it, write nothing */ }
#include "shared_lib/loyalty/LoyaltySettings.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

enum class TierPerk { Discount, FasterReward, PointsMultiplier, Note };

QString tierKeyOf(const QVariantMap &tier);
QString tierLabelOf(const QVariantMap &tier);
int tierThresholdOf(const QVariantMap &tier);
// Whether the tier has the perk (a note counts only when it is not blank).
bool tierHasPerk(const QVariantMap &tier, TierPerk perk);
// The perk's number as the steppers count it: percent, visits, tenths of the multiplier;
// the value switching it on gives when the tier has none.
int tierPerkStep(const QVariantMap &tier, TierPerk perk, int visitsPerCycle);
QString tierNoteOf(const QVariantMap &tier);

// The value a perk takes when it is switched on: 5 %, the card less one visit (kept within
// 1..20), ×1.5 (15 tenths).
int perkSwitchOnStep(TierPerk perk, int visitsPerCycle);
struct PerkRange {
    int minimum;
    int maximum;
    int step;
};
// Discount 1..100 by 1; faster reward 1..the card by 1; multiplier 11..50 tenths by 5.
PerkRange perkRange(TierPerk perk, int visitsPerCycle);

QVariantMap withTierLabel(const QVariantMap &tier, const QString &label);
QVariantMap withTierThreshold(const QVariantMap &tier, int threshold);
// Switches a perk on (at its switching-on value) or off (its key removed).
QVariantMap withTierPerkSwitched(const QVariantMap &tier, TierPerk perk, bool on,
                                 int visitsPerCycle);
// Sets a stepped perk's value (the multiplier given in tenths).
QVariantMap withTierPerkStep(const QVariantMap &tier, TierPerk perk, int value);
// Stores the trimmed note, or removes it when blank.
QVariantMap withTierNote(const QVariantMap &tier, const QString &note);

// The threshold's step: 1 visit, or 100 points.
int thresholdStep(bool pointsMode);
// Bronze, Argent (5 %), Or (10 %): at 3, 10, 25 visits or 200, 800, 2000 points.
QVariantList seededTiers(bool pointsMode, LoyaltyLanguage language);
// An unnamed tier without perks 5 visits (500 points) above the last one, keyed "tier_" and
// the microseconds given.
QVariantList withTierAdded(const QVariantList &tiers, bool pointsMode, qint64 micros);
QVariantList tiersSorted(const QVariantList &tiers);
// Turning tiers on with none seeds them; turning them off keeps the list.
LoyaltySettings withTiersSwitched(LoyaltySettings settings, bool on, LoyaltyLanguage language);

// Why a save must stop, in the order the checks run.
enum class LoyaltyProblem {
    FreeServiceWithoutService, // any reward in use (even with the programme off)
    PointsWithoutCatalogue,    // programme on, points mode, empty catalogue
    NoTier,                    // tiers: only with the programme and tiers on
    TierWithoutName,
    SameThreshold,
    DiscountOutOfRange,
    NoPerk,
};
std::optional<LoyaltyProblem> loyaltySaveProblem(const LoyaltySettings &settings);

} // namespace brisq::shared
