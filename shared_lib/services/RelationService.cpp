/*
 * Carries out the salon's outreach through backend procedures and two table reads. tiers and
 * recentCampaigns first await salonOwnerId and then read loyalty_settings or pro_campaigns by the
 * id it returns. audienceSize reads its count directly from the procedure's answer. sendCampaign,
 * createExclusiveSlot and offerFreedSlot go through answerObject, which turns a refusal code in
 * the error text into RelationRefusalError and requires an object as the answer. Counts are read
 * through wholeNumber, so a missing, null or non-numeric field gives 0.
 */
#include "shared_lib/services/RelationService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/constants/OutreachProcedures.h"
#include "shared_lib/loyalty/LoyaltyTiers.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/StoredInstant.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {
namespace freed = tables::offer_freed_slot;
namespace codes = tables::outreach_refusal;
namespace size_ = tables::pro_audience_size;
namespace campaign = tables::send_campaign;
namespace slot = tables::create_exclusive_slot;
namespace sent = tables::pro_campaigns;
namespace audience_ = tables::outreach_audience;
namespace settings = tables::loyalty_settings;
namespace pros = tables::professionals;

// Row cap for recentCampaigns, which returns the newest sends only.
constexpr int kRecentCampaigns = 10;

// Each refusal maps to the same code text that relationRefusalFromMessage looks for, so the thrown
// error's what() names the refusal. The trailing "" is reached only for a value outside the enum.
const char *codeOf(RelationRefusal refusal)
{
    switch (refusal) {
    case RelationRefusal::QuotaReached:
        return codes::campaign_quota_reached.data();
    case RelationRefusal::Empty:
        return codes::campaign_empty.data();
    case RelationRefusal::AlreadyOffered:
        return codes::slot_already_offered.data();
    case RelationRefusal::StartsInPast:
        return codes::slot_in_past.data();
    }
    return "";
}

QVariantMap offerParameters(const QString &appointmentId)
{
    // offerFreedSlot sends only the appointment id; the procedure decides everything else.
    return {{freed::p_appointment_id, appointmentId}};
}

QString audienceName(OutreachAudience audience)
{
    // Any audience other than Tier goes to the backend as the favourites audience.
    return audience == OutreachAudience::Tier ? QString(audience_::tier)
                                              : QString(audience_::favorites);
}

// The tier key a request carries: only for a tier audience, and never an empty text.
QVariant tierParameter(OutreachAudience audience, const std::optional<QString> &minTier)
{
    // Favorites with minTier "gold" still sends null, and Tier with "" sends null too, so the
    // procedure never receives an empty key.
    if (audience != OutreachAudience::Tier || !minTier || minTier->isEmpty())
        return QVariant();
    return *minTier;
}

QVariant instantParameter(const std::optional<QDateTime> &instant)
{
    // A missing or invalid instant goes as null; a valid one goes as UTC ISO text from isoUtc.
    return instant && instant->isValid() ? QVariant(isoUtc(*instant)) : QVariant();
}

int wholeNumber(const QVariant &value)
{
    // Reads through a double, so the answer may come as an integer, a floating number or numeric
    // text. The fractional part is cut toward zero: 12.9 gives 12. Non-numeric text, null, NaN and
    // infinity give 0.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? static_cast<int>(number) : 0;
}

// The answer of a procedure that refuses by code: the refusal, the failure as it came, or a
// failure when the answer is not an object.
QCoro::Task<QVariantMap> answerObject(QCoro::Task<QVariant> call)
{
    // outcomeOf captures the call's failure instead of letting it propagate, so its text can be
    // inspected before anything is thrown.
    const backend::Outcome<QVariant> answer = co_await backend::outcomeOf(std::move(call));
    if (!answer.ok()) {
        // A refusal code anywhere in the error text replaces the original error; any other failure
        // is rethrown as it came.
        if (const auto refused = relationRefusalFromMessage(answer.errorText()))
            throw RelationRefusalError(*refused);
        answer.rethrow();
    }
    // A null, number or list answer fails here rather than reading as an empty map whose counts
    // would all be 0.
    if (answer.value().typeId() != QMetaType::QVariantMap)
        throw std::runtime_error("unexpected_answer");
    co_return answer.value().toMap();
}

} // namespace

QList<LoyaltyTier> tiersFromSettings(const std::optional<QVariantMap> &row)
{
    QList<LoyaltyTier> tiers;
    // Both the programme flag and the tiers flag must read true. A missing column reads false, so
    // a row lacking either flag yields no tiers.
    if (!row || row->value(settings::col::active).toBool() != true ||
        row->value(settings::col::tiers_active).toBool() != true)
        return tiers;
    const QVariant list = row->value(settings::col::tiers);
    if (list.typeId() != QMetaType::QVariantList)
        return tiers;
    for (const QVariant &entry : list.toList()) {
        // Non-object entries in the list are skipped rather than failing the whole read.
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap tier = entry.toMap();
        LoyaltyTier read{tierKeyOf(tier), tierLabelOf(tier), tierThresholdOf(tier)};
        if (!read.key.isEmpty())
            tiers.append(std::move(read));
    }
    // stable_sort keeps the stored order among tiers with equal thresholds: stored thresholds 50,
    // 0, 50 for keys a, b, c come out as b, a, c.
    std::stable_sort(tiers.begin(), tiers.end(), [](const LoyaltyTier &a, const LoyaltyTier &b) {
        return a.threshold < b.threshold;
    });
    return tiers;
}

std::optional<RelationRefusal> relationRefusalFromMessage(const QString &message)
{
    // The codes are tried in this order, so a message holding several codes reads as the first one
    // matched.
    if (message.contains(codes::campaign_quota_reached))
        return RelationRefusal::QuotaReached;
    if (message.contains(codes::campaign_empty))
        return RelationRefusal::Empty;
    if (message.contains(codes::slot_already_offered))
        return RelationRefusal::AlreadyOffered;
    if (message.contains(codes::slot_in_past))
        return RelationRefusal::StartsInPast;
    return std::nullopt;
}

RelationRefusalError::RelationRefusalError(RelationRefusal refusal)
    : std::runtime_error(codeOf(refusal))
    , m_refusal(refusal)
{
}

RelationService::RelationService(backend::SupabaseClient *client)
    : m_client(client)
{
}

RelationService &RelationService::instance()
{
    // The instance is built on first use with a null client, which selects the process's client.
    static RelationService service;
    return service;
}

QCoro::Task<std::optional<QString>> RelationService::salonOwnerId() const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QString userId = signedInUserId(db);
    if (userId.isEmpty())
        co_return std::nullopt;
    const QString columns = columnList({pros::col::id, pros::col::salon_id});
    const std::optional<QVariantMap> row = co_await retried(
        db.from(pros::table).select(columns).eq(pros::col::id, userId).maybeSingle());
    const QString salonId = row ? row->value(pros::col::salon_id).toString() : QString();
    const QString ownId = row ? row->value(pros::col::id).toString() : QString();
    // The fallback runs salon_id, then the row's own id, then the signed-in id. A staff member
    // with salon_id "s1" gets "s1"; an owner with no salon_id gets their own id; a user with no
    // row gets userId.
    co_return !salonId.isEmpty() ? salonId : !ownId.isEmpty() ? ownId : userId;
}

QCoro::Task<QList<LoyaltyTier>> RelationService::tiers() const
{
    backend::SupabaseClient &db = backendClient(m_client); // this may be gone after the wait
    const std::optional<QString> owner = co_await salonOwnerId();
    if (!owner)
        co_return QList<LoyaltyTier>();
    const QString columns =
        columnList({settings::col::active, settings::col::tiers_active, settings::col::tiers});
    const std::optional<QVariantMap> row = co_await retried(
        db.from(settings::table).select(columns).eq(settings::col::pro_id, *owner).maybeSingle());
    co_return tiersFromSettings(row);
}

QCoro::Task<int> RelationService::audienceSize(OutreachAudience audience,
                                               std::optional<QString> minTier) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters{{size_::p_audience, audienceName(audience)},
                                 {size_::p_min_tier, tierParameter(audience, minTier)}};
    // Called without answerObject, so the answer is expected to be a plain number and a refusal
    // code is not mapped: any failure reaches the caller unchanged.
    const QVariant answer = co_await db.rpc(size_::name, parameters);
    co_return wholeNumber(answer);
}

QCoro::Task<CampaignResult> RelationService::sendCampaign(OutreachAudience audience,
                                                          QString title, QString body,
                                                          std::optional<QString> minTier,
                                                          int validDays) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    // The reward type and value are always sent as null. validDays is passed as given, with no
    // range check in this code.
    const QVariantMap parameters{{campaign::p_audience, audienceName(audience)},
                                 {campaign::p_title, title},
                                 {campaign::p_body, body},
                                 {campaign::p_min_tier, tierParameter(audience, minTier)},
                                 {campaign::p_reward_type, QVariant()},
                                 {campaign::p_reward_value, QVariant()},
                                 {campaign::p_valid_days, validDays}};
    const QVariantMap answer = co_await answerObject(db.rpc(campaign::name, parameters));
    CampaignResult result;
    // A count missing from the answer object reads as 0, not as a failure.
    result.recipients = wholeNumber(answer.value(campaign::recipients));
    result.pushed = wholeNumber(answer.value(campaign::pushed));
    co_return result;
}

QCoro::Task<QList<SentCampaign>> RelationService::recentCampaigns() const
{
    backend::SupabaseClient &db = backendClient(m_client); // this may be gone after the wait
    const std::optional<QString> owner = co_await salonOwnerId();
    if (!owner)
        co_return QList<SentCampaign>();
    // The rows are ordered by sent_at with the ascending flag false, that is newest first, and cut
    // at kRecentCampaigns.
    const QVariantList rows = co_await retried(db.from(sent::table)
                                                   .select()
                                                   .eq(sent::col::pro_id, *owner)
                                                   .order(sent::col::sent_at, false)
                                                   .limit(kRecentCampaigns));
    QList<SentCampaign> campaigns;
    campaigns.reserve(rows.size());
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        // A missing title reads as empty, and an unreadable sent_at gives an invalid QDateTime
        // rather than dropping the row.
        campaigns.append({row.value(sent::col::title).toString(),
                          storedInstant(row.value(sent::col::sent_at)).value_or(QDateTime()),
                          wholeNumber(row.value(sent::col::recipients)),
                          wholeNumber(row.value(sent::col::pushed))});
    }
    co_return campaigns;
}

QCoro::Task<int> RelationService::createExclusiveSlot(QDateTime start, QDateTime end,
                                                      std::optional<QString> minTier,
                                                      std::optional<QDateTime> opensToAllAt,
                                                      bool notify) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    // A non-empty minTier makes the audience Tier, otherwise it is Favorites, so tierParameter
    // sends the key exactly when the audience is Tier.
    const OutreachAudience audience =
        minTier && !minTier->isEmpty() ? OutreachAudience::Tier : OutreachAudience::Favorites;
    // The employee id is always sent as null. opensToAllAt goes as null when it is absent or
    // invalid.
    const QVariantMap parameters{{slot::p_starts_at, isoUtc(start)},
                                 {slot::p_ends_at, isoUtc(end)},
                                 {slot::p_min_tier, tierParameter(audience, minTier)},
                                 {slot::p_opens_to_all_at, instantParameter(opensToAllAt)},
                                 {slot::p_employee_id, QVariant()},
                                 {slot::p_notify, notify}};
    const QVariantMap answer = co_await answerObject(db.rpc(slot::name, parameters));
    // The procedure's count of notified clients; 0 when the field is missing.
    co_return wholeNumber(answer.value(slot::notified));
}

QCoro::Task<int> RelationService::offerFreedSlot(QString appointmentId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap answer =
        co_await answerObject(db.rpc(freed::name, offerParameters(appointmentId)));
    co_return wholeNumber(answer.value(freed::notified));
}

} // namespace brisq::shared
