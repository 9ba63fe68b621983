/*
 * Runs the two loyalty reach procedures on the backend and turns their answers into the typed
 * results of LoyaltyReach. Each public call builds its parameter map and starts the rpc on the
 * client that backendClient resolves from m_client. It then hands the pending call to answerOf,
 * which awaits its outcome. A failed call is logged and rethrown, and an answer the reader cannot
 * parse becomes a logged ProtocolError.
 */
#include "shared_lib/loyalty/LoyaltyManagementService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/LoyaltyReachProcedures.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/PeriodBounds.h"

namespace brisq::shared {

namespace {

namespace near = tables::clients_near_reward;
namespace dist = tables::get_loyalty_reward_distribution;

// The procedure's answer read by `read`; a failed call or a malformed answer is logged under
// `label` and thrown again.
template <typename T>
QCoro::Task<T> answerOf(QString label, QCoro::Task<QVariant> call,
                        std::optional<T> (*read)(const QVariant &))
{
    // Wrapping the call in outcomeOf turns a failure into a value, so it can be logged under the
    // label before it is rethrown instead of escaping unlogged.
    const backend::Outcome<QVariant> answer = co_await backend::outcomeOf(std::move(call));
    if (!answer.ok()) {
        logError(label, answer.error());
        answer.rethrow();
    }
    // The readers give none only for an answer that is not an object; an inactive programme still
    // comes back as a value, not as a failure.
    std::optional<T> value = read(answer.value());
    if (!value) {
        const backend::ProtocolError malformed(QStringLiteral("%1 answered no object").arg(label));
        logError(label, malformed);
        throw malformed;
    }
    co_return std::move(*value);
}

QVariantMap nearParameters(const QString &ownerId)
{
    return {{QString(near::p_pro_id), ownerId}};
}

QVariantMap distributionParameters(const QString &ownerId, const DateTimeRange &period)
{
    // The period is sent as two texts from periodBoundsUtc, the first as the start parameter and
    // the second as the end.
    const QPair<QString, QString> bounds = periodBoundsUtc(period);
    return {{QString(dist::p_pro_id), ownerId},
            {QString(dist::p_period_start), bounds.first},
            {QString(dist::p_period_end), bounds.second}};
}

} // namespace

LoyaltyManagementService::LoyaltyManagementService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<NearRewardList> LoyaltyManagementService::getClientsNearReward(QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = nearParameters(ownerId);
    // The label names both service and method, so the log lines of the two reads stay apart.
    co_return co_await answerOf<NearRewardList>(
        QStringLiteral("LoyaltyManagementService.getClientsNearReward"),
        db.rpc(near::name, parameters), &nearRewardListOf);
}

QCoro::Task<LoyaltyDistribution>
LoyaltyManagementService::getLoyaltyDistribution(QString ownerId, DateTimeRange period) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = distributionParameters(ownerId, period);
    co_return co_await answerOf<LoyaltyDistribution>(
        QStringLiteral("LoyaltyManagementService.getLoyaltyDistribution"),
        db.rpc(dist::name, parameters), &loyaltyDistributionOf);
}

} // namespace brisq::shared
