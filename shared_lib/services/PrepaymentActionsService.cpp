#include "shared_lib/services/PrepaymentActionsService.h"

#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentWrites.h"
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;

// What a notice about the appointment names: its start (now when unreadable), salon, service
// and deposit amount (0 when missing).
struct NoticeFacts {
    QString id;
    QString clientId;
    QDateTime start;
    QString salonName;
    QString serviceName;
    double amount = 0;
};

NoticeFacts noticeFactsOf(const QVariantMap &appointment)
{
    NoticeFacts facts;
    facts.id = appointmentValue(appointment, appt::col::id).toString();
    facts.clientId = appointmentValue(appointment, appt::col::client_id).toString();
    facts.start = storedInstant(appointmentValue(appointment, appt::col::appointment_date))
                      .value_or(brisq::nowUtc());
    facts.salonName = appointmentValue(appointment, appt::col::salon_name).toString();
    facts.serviceName = appointmentValue(appointment, appt::col::service_name).toString();
    facts.amount = appointmentValue(appointment, appt::col::prepayment_amount).toDouble();
    return facts;
}

// One settlement of the deposit: the values written, on the condition that `column` still
// holds `expected`; `settled` are the values of `column` that mean someone settled it first.
struct Settlement {
    QVariantMap values;
    QString column;
    QString expected;
    QStringList settled;
    DepositAlreadySettledError::Kind kind;
};

Settlement validation()
{
    return {{{appt::col::prepayment_status, appt::prepayment_status::confirmed}},
            appt::col::prepayment_status,
            appt::prepayment_status::submitted,
            {appt::prepayment_status::confirmed, appt::prepayment_status::rejected},
            DepositAlreadySettledError::Kind::Decision};
}

Settlement rejection(const QString &note)
{
    Settlement s = validation();
    s.values = {{appt::col::prepayment_status, appt::prepayment_status::rejected},
                {appt::col::prepayment_rejection_note, note},
                {appt::col::prepayment_rejection_at, isoUtc(brisq::nowUtc())}};
    return s;
}

Settlement refundDone()
{
    return {{{appt::col::refund_status, appt::refund_status::done}},
            appt::col::refund_status,
            appt::refund_status::pending,
            {appt::refund_status::done},
            DepositAlreadySettledError::Kind::Refund};
}

// Writes the settlement; when nothing changed, reads the row once to say why.
QCoro::Task<void> settle(backend::SupabaseClient &db, QString appointmentId, Settlement s)
{
    const bool changed =
        co_await updateAppointmentRowWhile(db, appointmentId, s.values, s.column, s.expected);
    if (changed)
        co_return;
    const std::optional<QVariantMap> row = co_await retried(
        db.from(appt::table).select(s.column).eq(appt::col::id, appointmentId).maybeSingle());
    if (row && s.settled.contains(row->value(s.column).toString()))
        throw DepositAlreadySettledError(s.kind);
    throw AppointmentNotChangedError();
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
    const Settlement settlement = validation();
    co_await settle(backendClient(m_client), facts.id, settlement);
    co_await ClientNotificationService(m_client).prepaymentValidated(
        facts.clientId, facts.id, facts.salonName, facts.serviceName, facts.start, facts.amount);
}

QCoro::Task<void> PrepaymentActionsService::reject(QVariantMap appointment, QString note) const
{
    const NoticeFacts facts = noticeFactsOf(appointment);
    const Settlement settlement = rejection(note);
    co_await settle(backendClient(m_client), facts.id, settlement);
    co_await ClientNotificationService(m_client).prepaymentRejected(
        facts.clientId, facts.id, facts.salonName, facts.serviceName, facts.start, note);
}

QCoro::Task<void> PrepaymentActionsService::refund(QVariantMap appointment) const
{
    const NoticeFacts facts = noticeFactsOf(appointment);
    const Settlement settlement = refundDone();
    co_await settle(backendClient(m_client), facts.id, settlement);
    co_await ClientNotificationService(m_client).prepaymentRefunded(
        facts.clientId, facts.id, facts.salonName, facts.serviceName, facts.start, facts.amount);
}

} // namespace brisq::shared
