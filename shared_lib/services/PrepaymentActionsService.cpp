#include "shared_lib/services/PrepaymentActionsService.h"

#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentWrites.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;

// What a notice about the appointment names: its start (now when unreadable), salon and
// service.
struct NoticeFacts {
    QString id;
    QString clientId;
    QDateTime start;
    QString salonName;
    QString serviceName;
};

NoticeFacts noticeFactsOf(const QVariantMap &appointment)
{
    NoticeFacts facts;
    facts.id = appointmentValue(appointment, appt::col::id).toString();
    facts.clientId = appointmentValue(appointment, appt::col::client_id).toString();
    facts.start = parseStoredInstant(appointmentValue(appointment, appt::col::appointment_date));
    if (!facts.start.isValid())
        facts.start = brisq::nowUtc();
    facts.salonName = appointmentValue(appointment, appt::col::salon_name).toString();
    facts.serviceName = appointmentValue(appointment, appt::col::service_name).toString();
    return facts;
}

QVariantMap validation()
{
    return {{appt::col::prepayment_status, appt::prepayment_status::confirmed}};
}

QVariantMap rejection(const QString &note)
{
    return {{appt::col::prepayment_status, appt::prepayment_status::rejected},
            {appt::col::prepayment_rejection_note, note},
            {appt::col::prepayment_rejection_at, isoUtc(brisq::nowUtc())}};
}

} // namespace

PrepaymentActionsService::PrepaymentActionsService(backend::SupabaseClient *client)
    : m_client(client)
{
}

PrepaymentActionsService &PrepaymentActionsService::instance()
{
    static PrepaymentActionsService service;
    return service;
}

QCoro::Task<void> PrepaymentActionsService::validate(QVariantMap appointment) const
{
    const NoticeFacts facts = noticeFactsOf(appointment);
    co_await updateAppointmentRow(backendClient(m_client), facts.id, validation());
    const double amount = appointmentValue(appointment, appt::col::prepayment_amount).toDouble();
    co_await ClientNotificationService(m_client).prepaymentValidated(
        facts.clientId, facts.id, facts.salonName, facts.serviceName, facts.start, amount);
}

QCoro::Task<void> PrepaymentActionsService::reject(QVariantMap appointment, QString note) const
{
    const NoticeFacts facts = noticeFactsOf(appointment);
    co_await updateAppointmentRow(backendClient(m_client), facts.id, rejection(note));
    co_await ClientNotificationService(m_client).prepaymentRejected(
        facts.clientId, facts.id, facts.salonName, facts.serviceName, facts.start, note);
}

} // namespace brisq::shared
