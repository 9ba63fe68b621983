#include "shared_lib/services/AppointmentService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentWrites.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/TransientRetry.h"

namespace brisq::shared {

namespace appt = tables::appointments;

namespace {

// Written values, made outside the coroutines (docs/coroutines.md).
QVariantMap noShowValues()
{
    return {{appt::col::status, appt::status::no_show},
            {appt::col::no_show_marked_at, isoUtc(brisq::nowUtc())}};
}

QVariantMap invitationValues(const NextSessionMark &mark)
{
    QVariantMap values{{appt::col::next_session_invite_sent, true},
                       {appt::col::next_session_invite_sent_at, isoUtc(brisq::nowUtc())},
                       {appt::col::next_session_price, mark.price},
                       {appt::col::next_session_duration, mark.durationMinutes}};
    if (mark.note)
        values.insert(appt::col::next_session_note, *mark.note);
    if (mark.notBookableBefore)
        values.insert(appt::col::not_bookable_before, isoUtc(*mark.notBookableBefore));
    return values;
}

QCoro::Task<QVariant> readPrivateNote(backend::SupabaseClient *db, QVariantMap parameters)
{
    co_return co_await db->rpc(tables::appointment_private_notes::name, parameters);
}

} // namespace

AppointmentService::AppointmentService(backend::SupabaseClient *client)
    : m_client(client)
{
}

AppointmentService &AppointmentService::instance()
{
    static AppointmentService service;
    return service;
}

QCoro::Task<std::optional<QVariantMap>>
AppointmentService::getAppointment(QString appointmentId) const
{
    if (appointmentId.isEmpty())
        co_return std::nullopt;
    backend::SupabaseClient &db = backendClient(m_client);
    const std::optional<QVariantMap> row = co_await retried(db.from(appt::table)
                                                                .select(QStringLiteral("*"))
                                                                .eq(appt::col::id, appointmentId)
                                                                .maybeSingle());
    if (!row)
        co_return std::nullopt;
    co_return rowToLegacy(*row, renames::appointments());
}

QCoro::Task<QVariantList> AppointmentService::confirmedOfRecurringGroup(QString groupId,
                                                                        QDateTime from) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantList rows = co_await retried(db.from(appt::table)
                                                   .select(QStringLiteral("*"))
                                                   .eq(appt::col::recurring_group_id, groupId)
                                                   .eq(appt::col::status, appt::status::confirmed)
                                                   .order(appt::col::appointment_date, true));
    QVariantList kept;
    for (const QVariant &row : rows) {
        const QVariantMap legacy = rowToLegacy(row.toMap(), renames::appointments());
        const QDateTime start =
            parseStoredInstant(appointmentValue(legacy, appt::col::appointment_date));
        if (start.isValid() && start >= from)
            kept.append(legacy);
    }
    co_return kept;
}

QCoro::Task<void> AppointmentService::markNoShow(QString appointmentId) const
{
    co_await updateAppointmentRow(backendClient(m_client), appointmentId, noShowValues());
}

QCoro::Task<void> AppointmentService::markNextSessionInvited(QString appointmentId,
                                                             NextSessionMark mark) const
{
    co_await updateAppointmentRow(backendClient(m_client), appointmentId, invitationValues(mark));
}

QCoro::Task<QVariantList> AppointmentService::confirmedSessionsOf(QString ownerId,
                                                                 QString serviceId,
                                                                 QString clientId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantList rows = co_await retried(db.from(appt::table)
                                                   .select(QStringLiteral("*"))
                                                   .eq(appt::col::pro_id, ownerId)
                                                   .eq(appt::col::service_id, serviceId)
                                                   .eq(appt::col::client_id, clientId)
                                                   .eq(appt::col::status, appt::status::confirmed));
    co_return rowsToLegacy(rows, renames::appointments());
}

QCoro::Task<QString> AppointmentService::privateNoteOf(QString appointmentId) const
{
    namespace notes = tables::appointment_private_notes;
    const QVariantMap parameters{{notes::p_ids, QStringList{appointmentId}}};
    backend::SupabaseClient *db = &backendClient(m_client);
    std::function<QCoro::Task<QVariant>()> read = [db, parameters] {
        return readPrivateNote(db, parameters);
    };
    const QVariant rows = co_await retryTransient<QVariant>(std::move(read));
    for (const QVariant &row : rows.toList()) {
        const QVariantMap map = row.toMap();
        if (map.value(appt::col::id).toString() == appointmentId)
            co_return map.value(appt::col::private_note).toString();
    }
    co_return QString();
}

LiveAppointment *AppointmentService::follow(const QString &appointmentId, const QString &seriesId,
                                            QObject *owner) const
{
    return new LiveAppointment(backendClient(m_client), appointmentId, seriesId, owner);
}

} // namespace brisq::shared
