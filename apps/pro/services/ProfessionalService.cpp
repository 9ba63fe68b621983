#include "apps/pro/services/ProfessionalService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QHash>
#include <QSet>

namespace brisq::app {

namespace pros = shared::tables::professionals;
namespace privateFields = shared::tables::pro_private_fields;

namespace {

// The coroutines work on the client itself, never on the service object, so a temporary
// service may start them.

QCoro::Task<std::optional<RoleInfo>> currentRoleInfoOn(backend::SupabaseClient &client)
{
    const QString userId = shared::signedInUserId(client);
    if (userId.isEmpty())
        co_return std::nullopt;
    const QString columns = shared::columnList({pros::col::role, pros::col::salon_id});
    const std::optional<QVariantMap> row = co_await client.from(pros::table)
                                               .select(columns)
                                               .eq(pros::col::id, userId)
                                               .maybeSingle()
                                               .execute();
    if (!row)
        co_return std::nullopt;
    const QVariant role = row->value(pros::col::role);
    const QString salonId = row->value(pros::col::salon_id).toString();
    RoleInfo info;
    info.role = role.isNull() ? QStringLiteral("employee") : role.toString();
    info.isOwner = info.role == QLatin1String("owner");
    info.ownerId = info.isOwner || salonId.isEmpty() ? userId : salonId;
    info.userId = userId;
    co_return info;
}

QVariantList distinctIds(const QVariantList &rows)
{
    QVariantList ids;
    QSet<QString> seen;
    for (const QVariant &row : rows) {
        const QString id = row.toMap().value(pros::col::id).toString();
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

QVariantList withPrivateFields(QVariantList rows, const QVariant &result)
{
    QHash<QString, QVariantMap> records;
    for (const QVariant &record : result.toList()) {
        if (record.typeId() == QMetaType::QVariantMap)
            records.insert(record.toMap().value(pros::col::id).toString(), record.toMap());
    }
    for (QVariant &row : rows) {
        QVariantMap map = row.toMap();
        const auto record = records.constFind(map.value(pros::col::id).toString());
        if (record == records.constEnd())
            continue;
        const QString phone = record->value(pros::col::personal_phone).toString();
        map.insert(pros::col::email, record->value(pros::col::email).toString());
        map.insert(pros::col::cedula, record->value(pros::col::cedula).toString());
        map.insert(pros::col::personal_phone, phone);
        map.insert(QStringLiteral("personalPhone"), phone);
        row = map;
    }
    return rows;
}

QCoro::Task<QVariantList> attachPrivateFieldsOn(backend::SupabaseClient &client, QVariantList rows)
{
    const QVariantList ids = distinctIds(rows);
    if (ids.isEmpty())
        co_return rows;
    const QVariantMap params{{privateFields::p_ids, ids}};
    const backend::Outcome<QVariant> fields =
        co_await backend::outcomeOf(client.rpc(privateFields::name, params));
    if (!fields.ok()) {
        logError(QStringLiteral("Champs privés du professionnel indisponibles"), fields.error());
        co_return rows;
    }
    co_return withPrivateFields(std::move(rows), fields.value());
}

QCoro::Task<QVariantList> employeesOn(backend::SupabaseClient &client, QString ownerId)
{
    const QVariantList roles{QStringLiteral("employee"), QStringLiteral("collaborator")};
    const QVariantList rows = co_await client.from(pros::table)
                                  .select()
                                  .eq(pros::col::salon_id, ownerId)
                                  .in(pros::col::role, roles)
                                  .eq(pros::col::active, true)
                                  .execute();
    QVariantList legacy = rowsToLegacy(rows);
    co_return co_await attachPrivateFieldsOn(client, std::move(legacy));
}

} // namespace

ProfessionalService::ProfessionalService(backend::SupabaseClient *client)
    : m_client(client)
{
}

ProfessionalService &ProfessionalService::instance()
{
    static ProfessionalService service;
    return service;
}

QCoro::Task<std::optional<RoleInfo>> ProfessionalService::getCurrentRoleInfo() const
{
    return currentRoleInfoOn(shared::backendClient(m_client));
}

QCoro::Task<QVariantList> ProfessionalService::getEmployees(QString ownerId) const
{
    return employeesOn(shared::backendClient(m_client), std::move(ownerId));
}

QCoro::Task<QVariantList> ProfessionalService::attachPrivateFields(QVariantList rows) const
{
    return attachPrivateFieldsOn(shared::backendClient(m_client), std::move(rows));
}

// A plain function, not a coroutine: a lambda built in a co_await statement loses its captures
// under GCC 12 (docs/coroutines.md).
QCoro::Task<std::optional<RoleInfo>> fetchRole(backend::SupabaseClient *client)
{
    return retryTransient<std::optional<RoleInfo>>(
        [client] { return ProfessionalService(client).getCurrentRoleInfo(); });
}

} // namespace brisq::app
