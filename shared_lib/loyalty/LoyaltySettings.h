#pragma once

// The salon's loyalty programme as its settings editor holds it: the `loyalty_settings` row
// read with its defaults and ranges, and written back whole.
//
//   LoyaltySettings settings = LoyaltySettings::fromRow(row); // row: std::nullopt when none
//   settings.visitsRequired = 10;
//   QVariantMap written = settings.toRow(ownerId, rewardTitleOf(settings.defaultReward, lang),
//   now);
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

enum class LoyaltyLanguage { French, Spanish };

// Which sessions of a multi-session service count as visits ("each", "first_only",
// "last_only"), in that order.
enum class SessionCounting { Each, FirstOnly, LastOnly };

struct LoyaltySettings {
    bool active = false;
    QString programType;          // "visits" or "points"
    int earnRate = 10;            // points per 1,000 of the currency, 1..50
    QVariantList pointsRewards;   // the points catalogue, by pointsCost ascending
    int visitsRequired = 8;       // 3..20
    QString multiSessionCounting; // "each", "first_only" or "last_only"
    QVariantMap defaultReward;    // {"type": "discount", "discountPercent": 10} when none
    QVariantList rewards;         // cycle rewards, by cycleNumber ascending
    bool tiersActive = false;
    QVariantList tiers; // by threshold ascending

    // The row (snake_case columns as the table gives them), or the starting state without
    // one: programme off, visits mode, 8 visits, earn rate 10, a 10 % discount.
    static LoyaltySettings fromRow(const std::optional<QVariantMap> &row);

    // Every column of the row as it is written: under `ownerId`, the tiers sorted by
    // threshold, an empty description, the title given and the moment of the save.
    QVariantMap toRow(const QString &ownerId, const QString &rewardTitle,
                      const QDateTime &savedAt) const;

    // Whether clients collect points ("points") rather than visits on a card.
    bool pointsMode() const;
    void setPointsMode(bool points);
    SessionCounting sessionCounting() const;
    void setSessionCounting(SessionCounting counting);

    bool operator==(const LoyaltySettings &) const = default;
};

// The reward of a programme that names none: {"type": "discount", "discountPercent": 10}.
QVariantMap tenPercentDiscount();

// The short title of a default reward: "15% de réduction" / "15% de descuento" for a
// discount; the free service's name, or "Service offert" / "Servicio gratis" without one.
QString rewardTitleOf(const QVariantMap &defaultReward, LoyaltyLanguage language);

} // namespace brisq::shared
