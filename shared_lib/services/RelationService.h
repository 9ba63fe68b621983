#pragma once

// The salon's outreach to groups of its clients, carried out by backend procedures that decide
// who hears of it and hold the quota of sends: the size of an audience, targeted offers and
// their history, reserved slots, and the offer of a freed slot to the favourite and loyal
// clients. The salon never sees who is in an audience.
//
//   const int size = co_await relations.audienceSize(OutreachAudience::Tier, tiers.first().key);
//   try {
//       const int told = co_await RelationService::instance().offerFreedSlot(appointmentId);
//   } catch (const RelationRefusalError &refusal) {
//       if (refusal.refusal() == RelationRefusal::AlreadyOffered) { ... }
//   }
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// Why the backend refused an outreach: the quota of sends is used up, the message is empty,
// the slot was offered (or reserved) already, the reserved slot would start in the past.
enum class RelationRefusal { QuotaReached, Empty, AlreadyOffered, StartsInPast };

// Whom an outreach addresses: the salon's favourite clients, or the clients at or above a
// loyalty tier (named by its key).
enum class OutreachAudience { Favorites, Tier };

// A tier of the salon's loyalty programme.
struct LoyaltyTier {
    QString key;
    QString label;
    int threshold = 0;
    bool operator==(const LoyaltyTier &) const = default;
};

// What a targeted offer reached: clients given the offer, and those alerted at once by a push.
struct CampaignResult {
    int recipients = 0;
    int pushed = 0;
};

// One past send of the salon.
struct SentCampaign {
    QString title;
    QDateTime sentAt; // invalid when the row holds none
    int recipients = 0;
    int pushed = 0;
};

// The tiers a loyalty_settings row offers, ascending by threshold: none without a row, with
// the programme or its tiers not on, or when `tiers` is not a list; only objects count, a
// missing key or label reads as empty, a missing threshold as 0, and tiers without a key are
// dropped.
QList<LoyaltyTier> tiersFromSettings(const std::optional<QVariantMap> &row);

// The refusal a backend error message names, if any.
std::optional<RelationRefusal> relationRefusalFromMessage(const QString &message);

class RelationRefusalError : public std::runtime_error {
public:
    explicit RelationRefusalError(RelationRefusal refusal);
    RelationRefusal refusal() const { return m_refusal; }

private:
    RelationRefusal m_refusal;
};

class RelationService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit RelationService(backend::SupabaseClient *client = nullptr);

    static RelationService &instance();

    // The id of the salon the signed-in user belongs to (their `salon_id`, else their own id);
    // none when nobody is signed in. A failed read reaches the caller.
    QCoro::Task<std::optional<QString>> salonOwnerId() const;

    // The salon's loyalty tiers (tiersFromSettings of the owner's row); none without an owner.
    QCoro::Task<QList<LoyaltyTier>> tiers() const;

    // How many clients the audience holds (0 when the answer is null). minTier: the tier's key
    // for OutreachAudience::Tier, else ignored.
    QCoro::Task<int> audienceSize(OutreachAudience audience, std::optional<QString> minTier) const;

    // Sends the titled offer to the audience, valid for the days given (7 to 90). Fails with
    // RelationRefusalError for a refusal (quota used up, empty title or message), with
    // std::runtime_error ("unexpected_answer") when the answer is not an object, else with the
    // backend's failure as it came.
    QCoro::Task<CampaignResult> sendCampaign(OutreachAudience audience, QString title,
                                             QString body, std::optional<QString> minTier,
                                             int validDays) const;

    // The salon's last 10 sends, newest first; none without an owner.
    QCoro::Task<QList<SentCampaign>> recentCampaigns() const;

    // Reserves [start, end) for the favourite clients (no minTier) or those at or above the
    // tier, opening to everyone at opensToAllAt (never when none); tells them when notify is
    // set. The number of clients told. Fails like sendCampaign (refusals: quota used up, a
    // reserved time overlapping, a start in the past).
    QCoro::Task<int> createExclusiveSlot(QDateTime start, QDateTime end,
                                         std::optional<QString> minTier,
                                         std::optional<QDateTime> opensToAllAt,
                                         bool notify) const;

    // Offers the freed time of the cancelled appointment; the number of clients told (0 when
    // the answer names none). Fails with RelationRefusalError for a refusal, with
    // std::runtime_error ("unexpected_answer") when the answer is not an object, else with
    // the backend's failure as it came.
    QCoro::Task<int> offerFreedSlot(QString appointmentId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
