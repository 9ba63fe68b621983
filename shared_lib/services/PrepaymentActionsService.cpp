/*
 * Turns a salon's decision on a client's deposit into one call of the backend procedure named by
 * tables::settle_deposit. Each public method reads the notice facts from the appointment map with
 * noticeFactsOf and builds a Settlement holding the procedure step, the note, the client's notice
 * payload and the kind of already-settled error. It then hands that Settlement to settleDeposit.
 * settleDeposit makes one decision id, packs the parameters once and runs the call under
 * retryTransient with those same parameters on every attempt. It maps the returned outcome text to
 * success, a logged notice failure or one of two exceptions.
 */
#include "shared_lib/services/PrepaymentActionsService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/StoredInstant.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QUuid>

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

// Each field is read through appointmentValue, so one lookup serves both the legacy map keys and
// the column names; nothing here rejects a missing id.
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

namespace settle = tables::settle_deposit;

// One decision: the procedure's step, the note (a refusal's), the client's notice and what
// "already settled" means for it.
struct Settlement {
    // The procedure's step name; it becomes a QString only when settleParameters builds the call.
    QLatin1StringView step;
    QString note;
    QVariantMap notice;
    // Picks which DepositAlreadySettledError is thrown on an already_settled answer: Decision for
    // validate and reject, Refund for refund.
    DepositAlreadySettledError::Kind kind;
};

// A null note goes out as a null QVariant, so the backend gets no note; an empty but non-null note
// goes out as an empty text.
QVariantMap settleParameters(const QString &appointmentId, const Settlement &s,
                             const QString &decisionId)
{
    return {{settle::p_appointment_id, appointmentId},
            {settle::p_step, QString(s.step)},
            {settle::p_decision_id, decisionId},
            {settle::p_note, s.note.isNull() ? QVariant() : QVariant(s.note)},
            {settle::p_notice, s.notice}};
}

// Takes the parameters by value so the coroutine frame keeps its own copy alive across the
// suspension of the rpc call.
QCoro::Task<QVariant> callSettle(backend::SupabaseClient *db, QVariantMap parameters)
{
    co_return co_await db->rpc(settle::name, parameters);
}

// Makes the decision and sends its notice in one backend step. The decision's id is made once
// here, so a retry after a lost reply finishes the same decision instead of meeting it as
// someone else's.
QCoro::Task<void> settleDeposit(backend::SupabaseClient *db, QString appointmentId, Settlement s)
{
    const QString decisionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QVariantMap parameters = settleParameters(appointmentId, s, decisionId);
    // The lambda captures db and the finished parameters by value, so each attempt retryTransient
    // makes repeats the identical request, decision id included.
    std::function<QCoro::Task<QVariant>()> call = [db, parameters] {
        return callSettle(db, parameters);
    };
    // A failure that escapes retryTransient leaves settleDeposit as an exception before any
    // outcome is examined.
    const QVariant answer = co_await retryTransient<QVariant>(std::move(call));
    // Any answer that matches none of the three known outcomes, an empty one included, ends in
    // AppointmentNotChangedError below.
    const QString outcome = answer.toString();
    if (outcome == settle::outcome::done)
        co_return;
    if (outcome == settle::outcome::notice_failed) {
        // The decision stands; the row says its notice did not go.
        logError(QStringLiteral("PrepaymentActionsService.notice"),
                 QStringLiteral("the client's notice of the decision on %1 was refused")
                     .arg(appointmentId));
        co_return;
    }
    if (outcome == settle::outcome::already_settled)
        throw DepositAlreadySettledError(s.kind);
    throw AppointmentNotChangedError();
}

} // namespace

// A null client is stored as is; each method resolves it through backendClient when it is called.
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
    const NoticeFacts f = noticeFactsOf(appointment);
    // validate passes a null note, which settleParameters turns into a null parameter, and a
    // notice that carries the deposit amount.
    Settlement s{settle::step::validate, QString(),
                 ClientNotificationService::prepaymentValidatedData(f.id, f.salonName,
                                                                    f.serviceName, f.start,
                                                                    f.amount),
                 DepositAlreadySettledError::Kind::Decision};
    // The Settlement is moved into the coroutine, which takes it by value and keeps it across its
    // suspensions.
    co_await settleDeposit(&backendClient(m_client), f.id, std::move(s));
}

QCoro::Task<void> PrepaymentActionsService::reject(QVariantMap appointment, QString note) const
{
    const NoticeFacts f = noticeFactsOf(appointment);
    // A null note is replaced by an empty one, so reject sends a note parameter in every case,
    // while the notice still receives the note as given.
    Settlement s{settle::step::reject, note.isNull() ? QStringLiteral("") : note,
                 ClientNotificationService::prepaymentRejectedData(f.id, f.salonName,
                                                                   f.serviceName, f.start, note),
                 DepositAlreadySettledError::Kind::Decision};
    co_await settleDeposit(&backendClient(m_client), f.id, std::move(s));
}

QCoro::Task<void> PrepaymentActionsService::refund(QVariantMap appointment) const
{
    const NoticeFacts f = noticeFactsOf(appointment);
    // The Refund kind lets a second refund be reported apart from a second validate or reject.
    Settlement s{settle::step::refund, QString(),
                 ClientNotificationService::prepaymentRefundedData(f.id, f.salonName,
                                                                   f.serviceName, f.start,
                                                                   f.amount),
                 DepositAlreadySettledError::Kind::Refund};
    co_await settleDeposit(&backendClient(m_client), f.id, std::move(s));
}

} // namespace brisq::shared
