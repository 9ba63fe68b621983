#pragma once

// The salon's loyalty points: every client's balance, the points catalogue the counter offers,
// and the deduction of points for a client. The backend keeps the balances; a deduction is
// refused, never half done, when it asks for more than the balance.
//
//   LoyaltyPointsService points;
//   const QList<PointsBalance> balances = co_await points.balances(ownerId);
//   try {
//       const int left = co_await points.redeem(clientId, 300, note);
//   } catch (const PointsRedeemRefusedError &refused) {
//       if (refused.refusal() == PointsRedeemRefusal::InsufficientBalance) { ... }
//   }
#include "shared_lib/loyalty/LoyaltySettings.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

struct PointsBalance {
    QString clientId;
    QString name;
    int balance = 0;
    bool operator==(const PointsBalance &) const = default;
};

// The procedure's rows as balances, in the order given: missing texts empty, the balance
// truncated to a whole number (0 when none). A non-list answer reads as no rows.
QList<PointsBalance> pointsBalancesOf(const QVariant &answer);
// The catalogue of the settings row (`points_config.rewards`), each entry an object, by cost
// ascending; empty without a row, a `points_config` object or a `rewards` list.
QVariantList pointsCatalogueOf(const std::optional<QVariantMap> &row);
// The catalogue entries whose cost is at most the balance, in catalogue order.
QVariantList affordableRewards(const QVariantList &catalogue, int balance);
// The points typed: the trimmed text read as a whole number, 0 when it is not one.
int typedPoints(const QString &typed);

// What a deduction asks for: the reward chosen (its cost, and its wording as the note), or
// with no reward chosen or the other amount on, the points typed (0 when not a whole number)
// and the note typed, trimmed. Nothing is deducted when the points are 0 or less.
struct RedeemRequest {
    int points = 0;
    QString note;
    bool operator==(const RedeemRequest &) const = default;
};
RedeemRequest redeemRequestOf(const std::optional<QVariantMap> &chosenReward, bool otherAmount,
                              const QString &pointsText, const QString &noteText,
                              LoyaltyLanguage language);

// Why the backend refused a deduction: the balance does not cover it, nothing was asked, or
// the user is no member of the salon.
enum class PointsRedeemRefusal { InsufficientBalance, InvalidAmount, NotAllowed };
std::optional<PointsRedeemRefusal> pointsRedeemRefusalFromMessage(const QString &message);

class PointsRedeemRefusedError : public std::runtime_error {
public:
    explicit PointsRedeemRefusedError(PointsRedeemRefusal refusal);
    PointsRedeemRefusal refusal() const { return m_refusal; }

private:
    PointsRedeemRefusal m_refusal;
};

class LoyaltyPointsService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit LoyaltyPointsService(backend::SupabaseClient *client = nullptr);

    // Every client of the salon holding points, with the balance. A failure reaches the caller.
    QCoro::Task<QList<PointsBalance>> balances(QString ownerId) const;
    // The salon's points catalogue (only `points_config` is read).
    QCoro::Task<QVariantList> catalogue(QString ownerId) const;
    // Deducts the points from the client of the caller's salon, noting what was granted; the
    // new balance (0 when the answer holds none). Fails with PointsRedeemRefusedError for a
    // refusal, else with the backend's failure as it came.
    QCoro::Task<int> redeem(QString clientId, int points, QString note) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
