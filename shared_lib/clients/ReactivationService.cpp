/*
 * Reads and writes the salon's reactivation settings row, and sends a return offer through the
 * backend procedure. A failed send is matched against the refusal codes by its message text and
 * becomes a ReactivationRefusalError whose what() is that code. A refused settings write becomes a
 * ReactivationSettingsRefusedError. Any other failure is rethrown as it came.
 */
#include "shared_lib/clients/ReactivationService.h"

#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/ClientSegmentTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/WriteRefusal.h"

#include <QJsonDocument>

namespace brisq::shared {

namespace {
namespace rs = tables::reactivation_settings;
namespace send = tables::send_reactivation;
namespace codes = tables::reactivation_refusal;

// Gives the same code text that reactivationRefusalFromMessage searches for, so the error's what()
// names the refusal in the backend's words.
const char *codeOf(ReactivationRefusal refusal)
{
    switch (refusal) {
    case ReactivationRefusal::Pending:
        return codes::pending.data();
    case ReactivationRefusal::Spent:
        return codes::spent.data();
    case ReactivationRefusal::Inactive:
        return codes::inactive.data();
    }
    return "";
}

QVariantMap sendParameters(const QString &clientId)
{
    return {{send::p_client_id, clientId}};
}

QString answerText(const QVariant &answer)
{
    // Objects and lists come back as compact JSON. Any other value uses toString, so a null answer
    // gives an empty string.
    if (answer.typeId() == QMetaType::QVariantMap || answer.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(answer).toJson(QJsonDocument::Compact));
    return answer.toString();
}

} // namespace

std::optional<ReactivationRefusal> reactivationRefusalFromMessage(const QString &message)
{
    // Substring tests in a fixed order: a message that contains both the pending and the spent
    // codes reads as Pending.
    if (message.contains(codes::pending))
        return ReactivationRefusal::Pending;
    if (message.contains(codes::spent))
        return ReactivationRefusal::Spent;
    if (message.contains(codes::inactive))
        return ReactivationRefusal::Inactive;
    return std::nullopt;
}

ReactivationRefusalError::ReactivationRefusalError(ReactivationRefusal refusal)
    : std::runtime_error(codeOf(refusal))
    , m_refusal(refusal)
{
}

ReactivationService::ReactivationService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<ReactivationSettings> ReactivationService::getSettings(QString ownerId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const std::optional<QVariantMap> row =
        co_await db.from(rs::table).select().eq(rs::col::pro_id, ownerId).maybeSingle().execute();
    co_return ReactivationSettings::fromRow(row);
}

bool ReactivationService::mayEdit(const QString &ownerId) const
{
    const QString me = signedInUserId(backendClient(m_client));
    // An empty id, as when no one is signed in, never counts as the owner, even if ownerId is
    // empty too.
    return !me.isEmpty() && me == ownerId;
}

QCoro::Task<void> ReactivationService::saveSettings(QString ownerId,
                                                    ReactivationSettings settings) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    // updated_at takes the shared Clock's current time, which toRow converts to UTC.
    const QVariantMap row = settings.toRow(ownerId, backend::Clock::instance().now());
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(db.from(rs::table).upsert(row, rs::col::pro_id).execute());
    if (!written.ok()) {
        if (isWriteRefusal(written.error()))
            throw ReactivationSettingsRefusedError();
        written.rethrow();
    }
}

QCoro::Task<QString> ReactivationService::sendReactivation(QString clientId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const backend::Outcome<QVariant> answer =
        co_await backend::outcomeOf(db.rpc(send::name, sendParameters(clientId)));
    if (!answer.ok()) {
        // Only a message that names a refusal code becomes a ReactivationRefusalError; anything
        // else is rethrown unchanged.
        if (const auto refused = reactivationRefusalFromMessage(answer.errorText()))
            throw ReactivationRefusalError(*refused);
        answer.rethrow();
    }
    co_return answerText(answer.value());
}

} // namespace brisq::shared
