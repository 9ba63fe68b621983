#include "shared_lib/services/RelationService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/OutreachProcedures.h"
#include "shared_lib/services/ServiceSupport.h"

#include <QVariantMap>

namespace brisq::shared {

namespace {
namespace freed = tables::offer_freed_slot;
namespace codes = tables::outreach_refusal;

const char *codeOf(RelationRefusal refusal)
{
    switch (refusal) {
    case RelationRefusal::QuotaReached:
        return codes::campaign_quota_reached.data();
    case RelationRefusal::Empty:
        return codes::campaign_empty.data();
    case RelationRefusal::AlreadyOffered:
        return codes::slot_already_offered.data();
    }
    return "";
}

QVariantMap offerParameters(const QString &appointmentId)
{
    return {{freed::p_appointment_id, appointmentId}};
}

} // namespace

std::optional<RelationRefusal> relationRefusalFromMessage(const QString &message)
{
    if (message.contains(codes::campaign_quota_reached))
        return RelationRefusal::QuotaReached;
    if (message.contains(codes::campaign_empty))
        return RelationRefusal::Empty;
    if (message.contains(codes::slot_already_offered))
        return RelationRefusal::AlreadyOffered;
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
    static RelationService service;
    return service;
}

QCoro::Task<int> RelationService::offerFreedSlot(QString appointmentId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const backend::Outcome<QVariant> answer =
        co_await backend::outcomeOf(db.rpc(freed::name, offerParameters(appointmentId)));
    if (!answer.ok()) {
        if (const auto refused = relationRefusalFromMessage(answer.errorText()))
            throw RelationRefusalError(*refused);
        answer.rethrow();
    }
    if (answer.value().typeId() != QMetaType::QVariantMap)
        throw std::runtime_error("unexpected_answer");
    co_return answer.value().toMap().value(freed::notified).toInt();
}

} // namespace brisq::shared
