/*
 * Builds the payloads of the notices a client receives about their appointments (prepayment,
 * discount, price, cancellation, next session, change request, reassignment) and inserts each as
 * one row of the client notifications table. Most notices go through _write, which skips an empty
 * client id and swallows a failure after _deliver has logged it; sendNextSessionInvite uses
 * _deliver directly, so an empty id or a failed insert reaches its caller. insertNotice copies
 * proId, appointmentId and resolved from the payload into columns of their own.
 * resolveChangeRequest is the only path that changes existing rows: it marks a request's notices
 * resolved.
 */
#include "shared_lib/services/ClientNotificationService.h"

#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/crash/LocalCrashReporter.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"

#include <stdexcept>

namespace brisq::shared {

namespace {
namespace notice = tables::client_notifications;

// Keys of the payload (`data`), as the clients' side reads them.
namespace key {
const QString type = QStringLiteral("type");
const QString appointmentId = QStringLiteral("appointmentId");
const QString salonName = QStringLiteral("salonName");
const QString serviceName = QStringLiteral("serviceName");
const QString date = QStringLiteral("date");
const QString amount = QStringLiteral("amount");
const QString proId = QStringLiteral("proId");
const QString resolved = QStringLiteral("resolved");
const QString requestId = QStringLiteral("requestId");
} // namespace key

// Absent text becomes a null value, so the key still appears in the payload, with null as its
// value.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// The keys every appointment notice starts with.
QVariantMap appointmentPayload(QLatin1StringView type, const QString &appointmentId,
                               const QString &salonName, const QString &serviceName,
                               const QDateTime &date)
{
    // The date goes in through isoUtc, the same conversion every other date of the payloads uses.
    return {{key::type, QString(type)},
            {key::appointmentId, appointmentId},
            {key::salonName, salonName},
            {key::serviceName, serviceName},
            {key::date, isoUtc(date)}};
}

// A key counts only when set and not null, so the null values of optionalText are treated like
// missing keys.
bool present(const QVariantMap &payload, const QString &name)
{
    const QVariant value = payload.value(name);
    return value.isValid() && !value.isNull();
}

// The notice row for the client, written through the given client (else the process's).
QCoro::Task<void> insertNotice(backend::SupabaseClient *given, QString clientId, QString type,
                               QVariantMap payload)
{
    // A given client is used as is; nullptr falls back to the process's client.
    backend::SupabaseClient &db = backendClient(given);
    QVariantMap row{{notice::col::client_id, clientId},
                    {notice::col::type, type},
                    {notice::col::read, false},
                    {notice::col::data, payload}};
    // The payload's proId wins; without it the signed-in user's id is used, and when that is empty
    // too the pro_id column is left out of the row. For example, prepaymentValidated carries no
    // proId, so its row takes the signed-in user's id, while rescheduleRequested carries one.
    const QString proId =
        present(payload, key::proId) ? payload.value(key::proId).toString() : signedInUserId(db);
    if (!proId.isEmpty())
        row.insert(notice::col::pro_id, proId);
    // appointmentId and resolved stay in data and are also written to their own columns; a
    // rescheduleRequested row thus gets appointment_id and resolved = false.
    if (present(payload, key::appointmentId))
        row.insert(notice::col::appointment_id, payload.value(key::appointmentId));
    if (present(payload, key::resolved))
        row.insert(notice::col::resolved, payload.value(key::resolved));
    co_await db.from(notice::table).insert(row).execute();
}

} // namespace

ClientNotificationService::ClientNotificationService(backend::SupabaseClient *client)
    : m_client(client)
{
}

ClientNotificationService &ClientNotificationService::instance()
{
    // Created once, on the first call, with no client, so it always writes through the process's
    // client; C++ makes that first initialisation thread-safe.
    static ClientNotificationService shared;
    return shared;
}

QCoro::Task<void> ClientNotificationService::_write(QString clientId, QVariantMap payload)
{
    // An empty client id writes nothing and does not count as a failure.
    if (clientId.isEmpty())
        co_return;
    // _deliver has logged the failure; a notice goes no further.
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(_deliver(std::move(clientId), std::move(payload)));
    // The outcome is dropped on purpose: a failed notice never stops the caller's own work.
    static_cast<void>(written);
}

QCoro::Task<void> ClientNotificationService::_deliver(QString clientId, QVariantMap payload)
{
    const QString type = payload.value(key::type).toString();
    // Unlike _write, an empty id here is an error the caller sees.
    if (clientId.isEmpty())
        throw std::invalid_argument("client_id_empty");
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(insertNotice(m_client, clientId, type, std::move(payload)));
    if (written.ok())
        co_return;
    // The label carries the notice's type, and the captured stack shows which caller asked for the
    // notice.
    logError(QStringLiteral("ClientNotificationService.create(") + type + QLatin1Char(')'),
             written.error(), platform::LocalCrashReporter::captureStack());
    written.rethrow();
}

// Returns the payload without writing it; prepaymentValidated below writes the same map through
// _write.
QVariantMap ClientNotificationService::prepaymentValidatedData(const QString &appointmentId,
                                                              const QString &salonName,
                                                              const QString &serviceName,
                                                              const QDateTime &date, double amount)
{
    QVariantMap payload = appointmentPayload(notice::type::prepayment_validated, appointmentId,
                                             salonName, serviceName, date);
    payload.insert(key::amount, amount);
    return payload;
}

QVariantMap ClientNotificationService::prepaymentRejectedData(
    const QString &appointmentId, const QString &salonName, const QString &serviceName,
    const QDateTime &date, const std::optional<QString> &rejectionNote)
{
    QVariantMap payload = appointmentPayload(notice::type::prepayment_rejected, appointmentId,
                                             salonName, serviceName, date);
    // The key is always present, null when there is no note, unlike cancellationNote below, which
    // is left out when blank.
    payload.insert(QStringLiteral("rejectionNote"), optionalText(rejectionNote));
    return payload;
}

QVariantMap ClientNotificationService::prepaymentRefundedData(const QString &appointmentId,
                                                             const QString &salonName,
                                                             const QString &serviceName,
                                                             const QDateTime &date, double amount)
{
    QVariantMap payload = appointmentPayload(notice::type::prepayment_refunded, appointmentId,
                                             salonName, serviceName, date);
    payload.insert(key::amount, amount);
    return payload;
}

QCoro::Task<void> ClientNotificationService::prepaymentValidated(QString clientId,
                                                                 QString appointmentId,
                                                                 QString salonName,
                                                                 QString serviceName,
                                                                 QDateTime date, double amount)
{
    co_await _write(clientId, prepaymentValidatedData(appointmentId, salonName, serviceName, date,
                                                      amount));
}

QCoro::Task<void>
ClientNotificationService::prepaymentRejected(QString clientId, QString appointmentId,
                                              QString salonName, QString serviceName,
                                              QDateTime date, std::optional<QString> rejectionNote)
{
    co_await _write(clientId, prepaymentRejectedData(appointmentId, salonName, serviceName, date,
                                                     rejectionNote));
}

QCoro::Task<void> ClientNotificationService::prepaymentRefunded(QString clientId,
                                                                QString appointmentId,
                                                                QString salonName,
                                                                QString serviceName, QDateTime date,
                                                                double amount)
{
    co_await _write(clientId, prepaymentRefundedData(appointmentId, salonName, serviceName, date,
                                                     amount));
}

QCoro::Task<void> ClientNotificationService::prepaymentRefundDue(
    QString clientId, QString appointmentId, QString salonName, QString serviceName, QDateTime date,
    double amount, std::optional<QString> sinpePhone)
{
    QVariantMap payload = appointmentPayload(notice::type::prepayment_refund_due, appointmentId,
                                             salonName, serviceName, date);
    payload.insert(key::amount, amount);
    // Like rejectionNote: present, null when no phone is given.
    payload.insert(QStringLiteral("sinpePhone"), optionalText(sinpePhone));
    co_await _write(clientId, payload);
}

QCoro::Task<void> ClientNotificationService::discountApplied(
    QString clientId, QString appointmentId, QString salonName, QString serviceName, QDateTime date,
    QString discountType, double discountValue, double originalPrice, double newPrice)
{
    QVariantMap payload = appointmentPayload(notice::type::discount_applied, appointmentId,
                                             salonName, serviceName, date);
    payload.insert(QStringLiteral("discountType"), discountType);
    payload.insert(QStringLiteral("discountValue"), discountValue);
    payload.insert(QStringLiteral("originalPrice"), originalPrice);
    payload.insert(QStringLiteral("newPrice"), newPrice);
    co_await _write(clientId, payload);
}

QCoro::Task<void> ClientNotificationService::priceSet(QString clientId, QString appointmentId,
                                                      QString salonName, QString serviceName,
                                                      QDateTime date, double price)
{
    QVariantMap payload =
        appointmentPayload(notice::type::price_set, appointmentId, salonName, serviceName, date);
    payload.insert(QStringLiteral("price"), price);
    co_await _write(clientId, payload);
}

QCoro::Task<void>
ClientNotificationService::appointmentCancelledByPro(QString clientId, QString appointmentId,
                                                     QString salonName, QString serviceName,
                                                     QDateTime date, QString cancellationNote)
{
    QVariantMap payload = appointmentPayload(notice::type::appointment_cancelled_by_pro,
                                             appointmentId, salonName, serviceName, date);
    // Only a note with text after trimming is sent, and it is sent trimmed; "  " sends no key.
    const QString note = cancellationNote.trimmed();
    if (!note.isEmpty())
        payload.insert(QStringLiteral("cancellationNote"), note);
    co_await _write(clientId, payload);
}

namespace {

QVariantMap nextSessionPayload(const NextSessionInvite &invite)
{
    QVariantMap payload{
        {key::type, QString(notice::type::next_session_invite)},
        {key::proId, invite.proId},
        {key::salonName, invite.salonName},
        {key::serviceName, invite.serviceName},
        {QStringLiteral("serviceId"), invite.serviceId},
        {QStringLiteral("employeeId"), optionalText(invite.employeeId)},
        {QStringLiteral("nextSessionNumber"), invite.nextSessionNumber},
        {QStringLiteral("totalSessions"), invite.totalSessions},
        {QStringLiteral("previousAppointmentId"), invite.previousAppointmentId},
        {QStringLiteral("nextSessionPrice"), invite.nextSessionPrice},
        {QStringLiteral("nextSessionDuration"), invite.nextSessionDuration},
        {QStringLiteral("nextSessionBufferTime"), invite.nextSessionBufferTime},
    };
    // The note is left out when unset or empty; it is not trimmed, so a blank note of spaces is
    // sent.
    if (invite.note && !invite.note->isEmpty())
        payload.insert(QStringLiteral("note"), *invite.note);
    // Written only when the invite has a limit; absent means the next session may be booked at any
    // time.
    if (invite.notBookableBefore)
        payload.insert(QStringLiteral("notBookableBefore"), isoUtc(*invite.notBookableBefore));
    return payload;
}

} // namespace

QCoro::Task<void> ClientNotificationService::nextSessionInvite(NextSessionInvite invite)
{
    co_await _write(invite.clientId, nextSessionPayload(invite));
}

// Same payload as nextSessionInvite, but through _deliver, so an empty client id throws and a
// failed insert is rethrown to the caller.
QCoro::Task<void> ClientNotificationService::sendNextSessionInvite(NextSessionInvite invite)
{
    co_await _deliver(invite.clientId, nextSessionPayload(invite));
}

QCoro::Task<void> ClientNotificationService::rescheduleRequested(RescheduleRequest r)
{
    QVariantMap payload = appointmentPayload(notice::type::reschedule_request, r.appointmentId,
                                             r.salonName, r.serviceName, r.date);
    payload.insert(key::requestId, r.requestId);
    payload.insert(key::proId, r.proId);
    payload.insert(QStringLiteral("clientName"), r.clientName);
    payload.insert(QStringLiteral("proposedDate"), isoUtc(r.proposedDate));
    payload.insert(QStringLiteral("proposedService"), r.proposedService);
    payload.insert(QStringLiteral("proposedDuration"), r.proposedDuration);
    payload.insert(QStringLiteral("proposedPricePending"), r.proposedPricePending);
    // A price is sent whenever known, while its range is sent only for a pending price; a pending
    // proposal with a min of 20 and no max sends only proposedPriceMin.
    if (r.proposedPrice)
        payload.insert(QStringLiteral("proposedPrice"), *r.proposedPrice);
    if (r.proposedPricePending && r.proposedPriceMin)
        payload.insert(QStringLiteral("proposedPriceMin"), *r.proposedPriceMin);
    if (r.proposedPricePending && r.proposedPriceMax)
        payload.insert(QStringLiteral("proposedPriceMax"), *r.proposedPriceMax);
    // False, so insertNotice also writes resolved = false; resolveChangeRequest later sets it to
    // true for this requestId.
    payload.insert(key::resolved, false);
    co_await _write(r.clientId, payload);
}

QCoro::Task<void> ClientNotificationService::resolveChangeRequest(QString clientId,
                                                                QString requestId)
{
    const QVariantMap resolved{{notice::col::resolved, true}};
    // Forms the filter key "data->>requestId", which reads the payload's requestId as text, so
    // every notice of this client that carries the request is marked, whatever its type.
    const QString requestField = QString(notice::col::data) + QStringLiteral("->>") + key::requestId;
    // A failure is not logged here and, unlike the notices written through _write, reaches the
    // caller.
    co_await retried(backendClient(m_client)
                         .from(notice::table)
                         .update(resolved)
                         .eq(notice::col::client_id, clientId)
                         .eq(requestField, requestId));
}

QCoro::Task<void> ClientNotificationService::appointmentReassigned(
    QString clientId, QString appointmentId, QString salonName, QString serviceName, QDateTime date,
    QString newEmployeeName, QString newEmployeeId, QString proId)
{
    QVariantMap payload = appointmentPayload(notice::type::appointment_reassigned, appointmentId,
                                             salonName, serviceName, date);
    payload.insert(QStringLiteral("newEmployeeName"), newEmployeeName);
    payload.insert(QStringLiteral("newEmployeeId"), newEmployeeId);
    payload.insert(key::proId, proId);
    // Stored unresolved like a change request, so it also gets a resolved column set to false.
    payload.insert(key::resolved, false);
    co_await _write(clientId, payload);
}

} // namespace brisq::shared
