/*
 * Reads the salon's loyalty settings row into a LoyaltySettings and writes it back. fromRow starts
 * from the built-in defaults and overrides only the columns whose values have the expected shape,
 * clamping numbers to their ranges. toRow flattens the struct into the snake_case columns, nesting
 * the earn rate and points catalogue under one config map. The enum accessors translate between
 * SessionCounting and the stored counting text, and rewardTitleOf builds the localized title that
 * toRow is given.
 */
#include "shared_lib/loyalty/LoyaltySettings.h"

#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/utils/VariantNumbers.h"

#include <algorithm>

namespace brisq::shared {

namespace {
namespace ls = tables::loyalty_settings;

// The object entries of a list, sorted by a whole-number key ascending (missing counts as 0).
QVariantList objectsSortedBy(const QVariant &value, QLatin1StringView key)
{
    // Entries that are not maps are dropped. stable_sort keeps entries with equal keys in their
    // stored order.
    QVariantList objects;
    for (const QVariant &entry : value.toList())
        if (entry.typeId() == QMetaType::QVariantMap)
            objects.append(entry);
    std::stable_sort(objects.begin(), objects.end(), [key](const QVariant &a, const QVariant &b) {
        // A missing or non-numeric key reads as 0, so such entries sort first.
        return a.toMap().value(key).toDouble() < b.toMap().value(key).toDouble();
    });
    return objects;
}

} // namespace

QVariantMap tenPercentDiscount()
{
    return {{ls::key::type, ls::reward_type::discount}, {ls::key::discountPercent, 10}};
}

LoyaltySettings LoyaltySettings::fromRow(const std::optional<QVariantMap> &row)
{
    // These defaults survive whenever the row is absent or the matching column has an unexpected
    // shape.
    LoyaltySettings s;
    s.programType = ls::program_type::visits;
    s.multiSessionCounting = ls::counting::each;
    s.defaultReward = tenPercentDiscount();
    if (!row)
        return s;
    const QVariantMap &r = *row;
    // The stored count is clamped to 3..20 after wholeNumberOr supplies 8 as the fallback. For
    // example, 25 becomes 20 and 1 becomes 3.
    s.visitsRequired = std::clamp(wholeNumberOr(r.value(ls::col::visits_required), 8), 3, 20);
    const QVariant active = r.value(ls::col::active);
    // A null active column reads as on, while a missing row leaves the struct's default of off.
    s.active = active.isNull() || active.toBool();
    // Any text other than the points value keeps the visits default.
    if (r.value(ls::col::program_type).toString() == ls::program_type::points)
        s.programType = ls::program_type::points;
    const QVariant points = r.value(ls::col::points_config);
    // When points_config is not a map, earnRate stays 10 and the points catalogue stays empty.
    if (points.typeId() == QMetaType::QVariantMap) {
        const QVariantMap config = points.toMap();
        // The earn rate is clamped to 1..50, so a stored 0 becomes 1.
        s.earnRate = std::clamp(wholeNumberOr(config.value(ls::key::earnRate), 10), 1, 50);
        s.pointsRewards = objectsSortedBy(config.value(ls::key::rewards), ls::key::pointsCost);
    }
    const QVariant reward = r.value(ls::col::default_reward);
    if (reward.typeId() == QMetaType::QVariantMap)
        s.defaultReward = reward.toMap();
    s.rewards = objectsSortedBy(r.value(ls::col::rewards), ls::key::cycleNumber);
    const QString counting = r.value(ls::col::multi_session_counting).toString();
    // Unknown counting text is ignored, so the default "each" stays.
    if (counting == ls::counting::first_only || counting == ls::counting::last_only)
        s.multiSessionCounting = counting;
    s.tiersActive = r.value(ls::col::tiers_active).toBool();
    s.tiers = objectsSortedBy(r.value(ls::col::tiers), ls::key::threshold);
    return s;
}

bool LoyaltySettings::pointsMode() const
{
    return programType == ls::program_type::points;
}

void LoyaltySettings::setPointsMode(bool points)
{
    programType = points ? ls::program_type::points : ls::program_type::visits;
}

SessionCounting LoyaltySettings::sessionCounting() const
{
    if (multiSessionCounting == ls::counting::first_only)
        return SessionCounting::FirstOnly;
    if (multiSessionCounting == ls::counting::last_only)
        return SessionCounting::LastOnly;
    return SessionCounting::Each;
}

void LoyaltySettings::setSessionCounting(SessionCounting counting)
{
    switch (counting) {
    case SessionCounting::Each:
        multiSessionCounting = ls::counting::each;
        return;
    case SessionCounting::FirstOnly:
        multiSessionCounting = ls::counting::first_only;
        return;
    case SessionCounting::LastOnly:
        multiSessionCounting = ls::counting::last_only;
        return;
    }
}

// The output is the whole row for an upsert: every column is written each time, not just the
// changed ones.
QVariantMap LoyaltySettings::toRow(const QString &ownerId, const QString &rewardTitle,
                                   const QDateTime &savedAt) const
{
    // The earn rate and the catalogue are nested back into one map, mirroring how fromRow reads
    // them.
    const QVariantMap pointsConfig{{ls::key::earnRate, earnRate},
                                   {ls::key::rewards, pointsRewards}};
    return {
        {ls::col::pro_id, ownerId},
        {ls::col::active, active},
        {ls::col::program_type, programType},
        {ls::col::points_config, pointsConfig},
        {ls::col::visits_required, visitsRequired},
        {ls::col::multi_session_counting, multiSessionCounting},
        {ls::col::default_reward, defaultReward},
        {ls::col::rewards, rewards},
        {ls::col::tiers_active, tiersActive},
        {ls::col::tiers, objectsSortedBy(tiers, ls::key::threshold)},
        {ls::col::reward_title, rewardTitle},
        {ls::col::reward_description, QStringLiteral("")},
        {ls::col::updated_at, savedAt.toUTC().toString(Qt::ISODateWithMs)},
    };
}

QString rewardTitleOf(const QVariantMap &defaultReward, LoyaltyLanguage language)
{
    const bool french = language == LoyaltyLanguage::French;
    // Any reward type other than a free service is titled as a discount.
    if (defaultReward.value(ls::key::type).toString() == ls::reward_type::free_service) {
        const QString name = defaultReward.value(ls::key::serviceName).toString().trimmed();
        if (!name.isEmpty())
            return name;
        return french ? QStringLiteral("Service offert") : QStringLiteral("Servicio gratis");
    }
    // The percent falls back to 10 when absent. For example, discountPercent 15 in Spanish gives
    // "15% de descuento".
    const int percent = wholeNumberOr(defaultReward.value(ls::key::discountPercent), 10);
    return QString::number(percent) +
           (french ? QStringLiteral("% de réduction") : QStringLiteral("% de descuento"));
}

} // namespace brisq::shared
