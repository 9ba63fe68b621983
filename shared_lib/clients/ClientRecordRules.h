#pragma once

// What the client record computes from its loaded state for display: the birthday countdown,
// the loyalty card's progress and reward, the habit facts worth showing, and how a history
// row reads its status.
#include "shared_lib/clients/ClientRecordService.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// Whole days from `today` to the next birthday (0 on the day itself); a date that does not
// exist in a year (29 February) falls on the day after the month's last.
int daysUntilBirthday(const ClientBirthday &birthday, const QDate &today);
// Due soon: within 7 days.
inline bool birthdaySoon(int days)
{
    return days <= 7;
}

struct LoyaltyProgress {
    int required = 8;        // visits per card
    int progress = 0;        // visits on the current card
    int completedCycles = 0; // rewards claimed + full cards
    bool rewardAvailable = false;
    int filledSegments = 0;
    QVariantMap reward; // the reward of the next cycle ("type", "discountPercent", ...)
};

// The card to show, from the salon's settings (legacy map) and the client's counts; none
// without settings, when they are not active (the boolean true) or need no visit.
std::optional<LoyaltyProgress> loyaltyProgressOf(const std::optional<QVariantMap> &settings,
                                                 int visitCount, int rewardsClaimed);

// The reward of cycle rewardsClaimed + 1: its own entry of "rewards", else "defaultReward",
// else a 10 % discount (also without settings).
QVariantMap activeReward(const std::optional<QVariantMap> &settings, int rewardsClaimed);

// What a reward gives, as the record words it: a free service (its name, "service" without
// one, and its price, 0 without one) or a discount (its percentage, 10 without one).
struct RewardTerms {
    bool freeService = false;
    QString serviceName;
    double servicePrice = 0;
    int discountPercent = 10;
};
RewardTerms rewardTermsOf(const QVariantMap &reward);

// The programme's description shown after the reward; "" when none.
QString programmeDescriptionOf(const std::optional<QVariantMap> &settings);
// The id of who performs the appointment (legacy map); "" when none.
QString performerOf(const QVariantMap &appointment);

// The habits worth a chip; each field is set only when its condition holds.
struct HabitFacts {
    std::optional<int> cadenceWeeks; // 1..999
    std::optional<int> favoriteDow;  // 0 = Sunday .. 6 = Saturday
    std::optional<int> typicalHour;
    std::optional<QString> topService;
    std::optional<double> usualBasket;
    int noShows = 0;
    int cancellations = 0;

    bool isEmpty() const
    {
        return !cadenceWeeks && !favoriteDow && !typicalHour && !topService && !usualBasket &&
               noShows <= 0 && cancellations <= 0;
    }
};
HabitFacts habitFactsOf(const QVariantMap &habits);

// How a history row shows its appointment: each status as itself.
enum class HistoryStatus { Confirmed, Completed, Pending, NoShow, Cancelled, Other };
HistoryStatus historyStatusOf(const QVariantMap &appointment); // "confirmed" when absent

} // namespace brisq::shared
