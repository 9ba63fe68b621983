/*
 * Sends the salon, the optional employee and the period to the client segments procedure, then
 * reads the answer into ClientSegments. Any failure, from the request or from reading the answer,
 * is logged and then passed on unchanged.
 */
#include "shared_lib/clients/ClientSegmentationService.h"

#include "shared_lib/constants/ClientSegmentTables.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/PeriodBounds.h"

namespace brisq::shared {

namespace {
namespace seg = tables::get_client_segments;

QVariantMap segmentParameters(const QString &ownerId, const QString &employeeId,
                              const DateTimeRange &range)
{
    // As every figure of the dashboard: the start as given, the period's last day whole (a
    // picked period ends at its last day's midnight).
    const QPair<QString, QString> bounds = periodBoundsUtc(range);
    // An empty employeeId goes out as a null parameter, not as an empty string.
    return {{seg::p_pro_id, ownerId},
            {seg::p_employee_id, employeeId.isEmpty() ? QVariant() : QVariant(employeeId)},
            {seg::p_period_start, bounds.first},
            {seg::p_period_end, bounds.second}};
}

} // namespace

ClientSegmentationService::ClientSegmentationService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<ClientSegments> ClientSegmentationService::getSegments(QString ownerId,
                                                                   QString employeeId,
                                                                   DateTimeRange range) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap parameters = segmentParameters(ownerId, employeeId, range);
    // outcomeOf holds the failure instead of throwing it, so it can be logged before rethrow
    // passes on the original error.
    const backend::Outcome<QVariant> answer =
        co_await backend::outcomeOf(db.rpc(seg::name, parameters));
    if (!answer.ok()) {
        logError(QStringLiteral("ClientSegmentationService.getSegments"), answer.error());
        answer.rethrow();
    }
    // Errors from reading the answer, such as a shape clientSegmentsFromAnswer rejects, are logged
    // under the same tag. The bare throw then rethrows them with their type kept.
    try {
        co_return clientSegmentsFromAnswer(answer.value());
    } catch (const std::exception &unexpected) {
        logError(QStringLiteral("ClientSegmentationService.getSegments"), unexpected);
        throw;
    }
}

} // namespace brisq::shared
