/*
 * Derives what the client record shows from raw backend maps: the days until a birthday, the
 * loyalty progress and its reward, the terms of a reward, the habit facts worth showing and the
 * status of a past appointment. Each function is pure and reads only the map or values it is
 * given, falling back to defaults when a key is missing or has the wrong type.
 */
#include "shared_lib/clients/ClientRecordRules.h"

#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/loyalty/LoyaltySettings.h"
#include "shared_lib/utils/VariantNumbers.h"

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {
namespace ls = tables::loyalty_settings;
namespace habits_ = tables::client_habits;
namespace status = tables::appointments::status;

// The settings' keys as the record reads them (legacy map of the row).
const QString kActive = QStringLiteral("active");
// These keys are the ones the loyalty settings map uses, not column names.
const QString kVisitsRequired = QStringLiteral("visitsRequired");
const QString kRewards = QStringLiteral("rewards");
const QString kDefaultReward = QStringLiteral("defaultReward");
const QString kStatus = QStringLiteral("status");

QDate birthdayIn(int year, const ClientBirthday &birthday)
{
    // Counting days from the first of the month lets an impossible day roll over: month 2, day 29
    // in a non-leap year gives the first of March.
    return QDate(year, birthday.month, 1).addDays(birthday.day - 1);
}

} // namespace

int daysUntilBirthday(const ClientBirthday &birthday, const QDate &today)
{
    QDate next = birthdayIn(today.year(), birthday);
    // A birthday that has already passed this year counts toward next year's; a birthday today
    // gives 0.
    if (next < today)
        next = birthdayIn(today.year() + 1, birthday);
    return int(today.daysTo(next));
}

QVariantMap activeReward(const std::optional<QVariantMap> &settings, int rewardsClaimed)
{
    if (!settings)
        return tenPercentDiscount();
    for (const QVariant &entry : settings->value(kRewards).toList()) {
        const QVariantMap reward = entry.toMap();
        const QVariant cycle = reward.value(ls::key::cycleNumber);
        // The reward of the next cycle is the one whose cycle number equals the rewards already
        // claimed plus one: after 2 claimed, cycle 3.
        if (isNumber(cycle) && cycle.toDouble() == rewardsClaimed + 1)
            return reward;
    }
    const QVariant fallback = settings->value(kDefaultReward);
    // A default reward stored as anything but a map is ignored.
    if (fallback.typeId() == QMetaType::QVariantMap)
        return fallback.toMap();
    return tenPercentDiscount();
}

std::optional<LoyaltyProgress> loyaltyProgressOf(const std::optional<QVariantMap> &settings,
                                                 int visitCount, int rewardsClaimed)
{
    if (!settings)
        return std::nullopt;
    const QVariant active = settings->value(kActive);
    // Only a real boolean true turns the programme on; a string or a number does not.
    if (active.typeId() != QMetaType::Bool || !active.toBool())
        return std::nullopt;
    const QVariant required = settings->value(kVisitsRequired);
    LoyaltyProgress p;
    // 8 is the fallback wholeNumberOr is given when the value is missing or not usable.
    p.required = wholeNumberOr(required, 8);
    if (p.required <= 0)
        return std::nullopt;
    // The double modulo keeps progress within 0..required-1 even for a negative count: required 8
    // and visits -3 give 5.
    p.progress = ((visitCount % p.required) + p.required) % p.required;
    // For example, required 8, 11 visits and 1 reward claimed give progress 3, 2 completed cycles,
    // a reward available and all 8 segments filled.
    p.completedCycles = rewardsClaimed + visitCount / p.required;
    p.rewardAvailable = visitCount >= p.required;
    p.filledSegments = p.rewardAvailable ? p.required : p.progress;
    p.reward = activeReward(settings, rewardsClaimed);
    return p;
}

RewardTerms rewardTermsOf(const QVariantMap &reward)
{
    RewardTerms terms;
    terms.freeService = reward.value(ls::key::type).toString() == ls::reward_type::free_service;
    terms.serviceName = reward.value(ls::key::serviceName).toString();
    if (terms.serviceName.isEmpty())
        terms.serviceName = QStringLiteral("service");
    terms.servicePrice = reward.value(ls::key::servicePrice).toDouble();
    const QVariant percent = reward.value(ls::key::discountPercent);
    // The percent is truncated, so 12.9 becomes 12; without a percent the terms keep their
    // default.
    if (!percent.isNull())
        terms.discountPercent = int(percent.toDouble());
    return terms;
}

QString programmeDescriptionOf(const std::optional<QVariantMap> &settings)
{
    return settings ? settings->value(QStringLiteral("rewardDescription")).toString() : QString();
}

QString performerOf(const QVariantMap &appointment)
{
    return appointment.value(QStringLiteral("employeeId")).toString();
}

HabitFacts habitFactsOf(const QVariantMap &habits)
{
    HabitFacts f;
    const int visits = habits.value(habits_::visits).toInt();
    const QVariant cadence = habits.value(habits_::cadenceDays);
    if (isNumber(cadence) && cadence.toDouble() > 0)
        f.cadenceWeeks = std::clamp(int(std::round(cadence.toDouble() / 7.0)), 1, 999);
    const QVariant dow = habits.value(habits_::favoriteDow);
    const int dowCount = habits.value(habits_::favoriteDowCount).toInt();
    // A favourite day needs at least 3 visits on it and at least 40% of all visits: 4 of 10
    // qualifies, 3 of 10 does not.
    if (!dow.isNull() && dowCount >= 3 && visits > 0 && double(dowCount) / visits >= 0.4)
        f.favoriteDow = ((dow.toInt() % 7) + 7) % 7;
    const QVariant hour = habits.value(habits_::typicalHour);
    // A typical hour is shown only from 3 visits on, truncated to its whole hour.
    if (!hour.isNull() && visits >= 3)
        f.typicalHour = int(hour.toDouble());
    const QString service = habits.value(habits_::topService).toString();
    // A top service is shown only when it was booked at least twice.
    if (!service.isEmpty() && habits.value(habits_::topServiceCount).toInt() >= 2)
        f.topService = service;
    const QVariant spent = habits.value(habits_::avgSpent);
    if (isNumber(spent) && spent.toDouble() > 0)
        f.usualBasket = spent.toDouble();
    f.noShows = habits.value(habits_::noShows).toInt();
    f.cancellations = habits.value(habits_::cancellations).toInt();
    return f;
}

HistoryStatus historyStatusOf(const QVariantMap &appointment)
{
    const QVariant value = appointment.value(kStatus);
    // A missing status counts as confirmed.
    const QString s = value.isNull() ? QString(status::confirmed) : value.toString();
    if (s == status::confirmed)
        return HistoryStatus::Confirmed;
    if (s == status::completed)
        return HistoryStatus::Completed;
    if (s == status::pending)
        return HistoryStatus::Pending;
    if (s == status::no_show)
        return HistoryStatus::NoShow;
    // Matching by prefix, every status that starts with the cancelled value counts as cancelled.
    if (s.startsWith(status::cancelled))
        return HistoryStatus::Cancelled;
    return HistoryStatus::Other;
}

} // namespace brisq::shared
