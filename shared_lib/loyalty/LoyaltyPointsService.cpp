/*
 * Reads and changes a salon's loyalty points on the backend, beside the pure helpers the points
 * screen uses around those calls. balances runs the balances procedure and maps its rows, and
 * catalogue reads the settings row's points_config and parses it through LoyaltySettings. redeem
 * runs the deduction procedure and recognises a refusal in the error text, rethrowing it as a
 * PointsRedeemRefusedError whose message is the refusal's code. redeemRequestOf and
 * affordableRewards derive what a deduction asks for from the catalogue and the typed fields.
 */
#include "shared_lib/loyalty/LoyaltyPointsService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/ClientRecordTables.h"
#include "shared_lib/constants/LoyaltyProcedures.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/VariantNumbers.h"

#include <algorithm>
#include <iterator>

namespace brisq::shared {

namespace {
namespace ls = tables::loyalty_settings;
namespace balance_rpc = tables::get_client_points_balances;
namespace redeem_rpc = tables::redeem_loyalty_points;
namespace codes = tables::points_refusal;

const char *codeOf(PointsRedeemRefusal refusal)
{
    // Each refusal maps to a text that pointsRedeemRefusalFromMessage matches back to the same
    // refusal, so the two must stay in step.
    switch (refusal) {
    case PointsRedeemRefusal::InsufficientBalance:
        return codes::points_insufficient.data();
    case PointsRedeemRefusal::InvalidAmount:
        return codes::points_invalid.data();
    case PointsRedeemRefusal::NotAllowed:
        return "permission-denied";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

} // namespace

QList<PointsBalance> pointsBalancesOf(const QVariant &answer)
{
    QList<PointsBalance> rows;
    for (const QVariant &entry : answer.toList()) {
        const QVariantMap row = entry.toMap();
        const QVariant id = row.value(balance_rpc::client_id);
        const QVariant name = row.value(balance_rpc::client_name);
        // A null id or name gives an empty text rather than whatever toString makes of null.
        rows.append({id.isNull() ? QString() : id.toString(),
                     name.isNull() ? QString() : name.toString(),
                     wholeNumberOr(row.value(balance_rpc::balance), 0)});
    }
    return rows;
}

QVariantList pointsCatalogueOf(const std::optional<QVariantMap> &row)
{
    if (!row)
        return {};
    const QVariant config = row->value(ls::col::points_config);
    // Only a map-typed points_config goes on to fromRow; text, a list or null there gives the
    // empty catalogue.
    if (config.typeId() != QMetaType::QVariantMap)
        return {};
    return LoyaltySettings::fromRow(row).pointsRewards;
}

QVariantList affordableRewards(const QVariantList &catalogue, int balance)
{
    QVariantList affordable;
    // An entry without a cost counts as 0, so it is kept at any balance of 0 or more; e.g. costs
    // 100, 200, 300 with balance 250 keep the first two.
    std::copy_if(catalogue.begin(), catalogue.end(), std::back_inserter(affordable),
                 [balance](const QVariant &r) { return pointsCostOf(r.toMap()) <= balance; });
    return affordable;
}

int typedPoints(const QString &typed)
{
    bool ok = false;
    // Trimming lets " 300 " read 300, while "30a" or an empty text fail and read 0.
    const int points = typed.trimmed().toInt(&ok);
    return ok ? points : 0;
}

RedeemRequest redeemRequestOf(const std::optional<QVariantMap> &chosenReward, bool otherAmount,
                              const QString &pointsText, const QString &noteText,
                              LoyaltyLanguage language)
{
    // The other-amount switch wins over a chosen reward: with it on, the typed points and note are
    // sent even when a reward is selected.
    if (!otherAmount && chosenReward)
        return {pointsCostOf(*chosenReward), rewardTitleOf(*chosenReward, language)};
    return {typedPoints(pointsText), noteText.trimmed()};
}

std::optional<PointsRedeemRefusal> pointsRedeemRefusalFromMessage(const QString &message)
{
    // The checks run in order, so a message carrying several codes reads as insufficient balance
    // first, then invalid amount. The permission texts come last, among them "42501", PostgreSQL's
    // insufficient-privilege code.
    if (message.contains(codes::points_insufficient))
        return PointsRedeemRefusal::InsufficientBalance;
    if (message.contains(codes::points_invalid))
        return PointsRedeemRefusal::InvalidAmount;
    if (message.contains(QLatin1StringView("42501")) ||
        message.contains(QLatin1StringView("permission denied")) ||
        message.contains(QLatin1StringView("permission-denied")))
        return PointsRedeemRefusal::NotAllowed;
    return std::nullopt;
}

PointsRedeemRefusedError::PointsRedeemRefusedError(PointsRedeemRefusal refusal)
    : std::runtime_error(codeOf(refusal))
    , m_refusal(refusal)
{
}

LoyaltyPointsService::LoyaltyPointsService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<QList<PointsBalance>> LoyaltyPointsService::balances(QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters{{balance_rpc::p_pro_id, ownerId}};
    const QVariant answer = co_await db.rpc(balance_rpc::name, parameters);
    co_return pointsBalancesOf(answer);
}

QCoro::Task<QVariantList> LoyaltyPointsService::catalogue(QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const std::optional<QVariantMap> row = co_await db.from(ls::table)
                                               .select(ls::col::points_config)
                                               .eq(ls::col::pro_id, ownerId)
                                               .maybeSingle()
                                               .execute();
    co_return pointsCatalogueOf(row);
}

QCoro::Task<int> LoyaltyPointsService::redeem(QString clientId, int points, QString note) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters{
        {redeem_rpc::p_client, clientId}, {redeem_rpc::p_points, points}, {redeem_rpc::p_note, note}};
    const backend::Outcome<QVariant> answer =
        co_await backend::outcomeOf(db.rpc(redeem_rpc::name, parameters));
    if (!answer.ok()) {
        // Only a failure whose text names a known refusal becomes PointsRedeemRefusedError;
        // network and other failures are rethrown unchanged.
        if (const auto refused = pointsRedeemRefusalFromMessage(answer.errorText()))
            throw PointsRedeemRefusedError(*refused);
        answer.rethrow();
    }
    co_return wholeNumberOr(answer.value(), 0);
}

} // namespace brisq::shared
