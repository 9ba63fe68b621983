// BookingService: the writes on an existing appointment (cancellation, manual discount, final
// price). Each reads the row it needs, then updates the row by id; both calls are retried on
// network trouble. A row that cannot be read (deleted) fails with AppointmentGoneError, and an
// update the backend applies to no row (row security: the user may not change this
// appointment) with AppointmentNotChangedError, instead of passing for done.
#include "shared_lib/services/BookingService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentWrites.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <algorithm>
#include <vector>

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;
using detail::storedNull;

// A stored amount; numbers may come back as text from some writers.
std::optional<double> amountOf(const QVariant &value)
{
    if (const auto number = detail::storedNumber(value))
        return number;
    bool ok = false;
    const double parsed = value.toString().toDouble(&ok);
    return ok && value.typeId() == QMetaType::QString ? std::optional<double>(parsed)
                                                      : std::nullopt;
}

QCoro::Task<std::optional<QVariantMap>> readAppointment(backend::SupabaseClient &db,
                                                        const QString &id, const QString &columns)
{
    return retried(db.from(appt::table).select(columns).eq(appt::col::id, id).maybeSingle());
}

// Whether cancelling for `reason` owes the client their confirmed deposit back.
bool refundDue(const QVariantMap &row, const QString &reason)
{
    if (row.value(appt::col::prepayment_status).toString() != appt::prepayment_status::confirmed)
        return false;
    if (reason == appt::cancel_reason::pro)
        return true;
    if (reason == appt::cancel_reason::client)
        return row.value(appt::col::prepayment_refundable) != QVariant(false);
    return false;
}

// Select lists and written values, made outside the coroutines: GCC 12 refuses a braced list
// in a co_await statement (docs/coroutines.md).
QVariantMap cancellation(const QString &reason)
{
    return {{appt::col::status, appt::status::cancelled},
            {appt::col::cancelled_at, isoUtc(brisq::nowUtc())},
            {appt::col::cancel_reason, reason}};
}

QString refundColumns()
{
    return columnList({appt::col::prepayment_status, appt::col::prepayment_refundable});
}

QString discountColumns()
{
    return columnList({appt::col::client_id, appt::col::appointment_date, appt::col::salon_name,
                       appt::col::service_name, appt::col::price, appt::col::original_price,
                       appt::col::manual_discount_applied_at, appt::col::is_loyalty_reward});
}

QString priceColumns()
{
    return columnList(
        {appt::col::original_price, appt::col::price, appt::col::manual_discount_applied_at});
}

QString noticeColumns()
{
    return columnList({appt::col::client_id, appt::col::appointment_date, appt::col::salon_name,
                       appt::col::service_name});
}

QVariantMap discountValues(double newPrice, double base, double amount, const QString &type,
                           double value, const QVariant &by)
{
    return {{appt::col::price, newPrice},
            {appt::col::original_price, base},
            {appt::col::discount_percent, amount / base * 100},
            {appt::col::manual_discount_type, type},
            {appt::col::manual_discount_value, value},
            {appt::col::manual_discount_applied_at, isoUtc(brisq::nowUtc())},
            {appt::col::manual_discount_by, by}};
}

QVariantMap discountRemoval(double restored)
{
    const QVariant null;
    return {{appt::col::price, restored},
            {appt::col::original_price, null},
            {appt::col::discount_percent, null},
            {appt::col::manual_discount_type, null},
            {appt::col::manual_discount_value, null},
            {appt::col::manual_discount_applied_at, null},
            {appt::col::manual_discount_by, null}};
}

QVariantMap finalPrice(double price)
{
    return {{appt::col::price, price},
            {appt::col::price_pending, false},
            {appt::col::price_set_at, isoUtc(brisq::nowUtc())}};
}

QVariant userOrNull(backend::SupabaseClient &db)
{
    const QString id = signedInUserId(db);
    return id.isEmpty() ? QVariant() : QVariant(id);
}

} // namespace

QCoro::Task<void> BookingService::cancelAppointment(QString appointmentId, QString reason,
                                                    QString cancellationNote)
{
    const backend::Outcome<void> cancelled = co_await backend::outcomeOf(
        cancelSteps(std::move(appointmentId), std::move(reason), std::move(cancellationNote)));
    if (cancelled.ok())
        co_return;
    logError(QStringLiteral("BookingService.cancelAppointment"), cancelled.error());
    cancelled.rethrow();
}

QCoro::Task<CancellationRun> BookingService::cancelAppointments(QStringList appointmentIds,
                                                                QString reason,
                                                                QString cancellationNote,
                                                                int chunkSize)
{
    // A copy (it holds only the client): this service may be gone after the first wait.
    BookingService service = *this;
    CancellationRun run;
    const qsizetype step = std::max(chunkSize, 1);
    for (qsizetype first = 0; first < appointmentIds.size() && !run.failure; first += step) {
        const QStringList chunk = appointmentIds.mid(first, step);
        std::vector<QCoro::Task<backend::Outcome<void>>> running;
        running.reserve(std::size_t(chunk.size()));
        for (const QString &id : chunk)
            running.push_back(
                backend::outcomeOf(service.cancelAppointment(id, reason, cancellationNote)));
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const backend::Outcome<void> done = co_await std::move(running[std::size_t(i)]);
            if (done.ok())
                run.cancelled.append(chunk.at(i));
            else if (!run.failure)
                run.failure = done.error();
        }
    }
    co_return run;
}

QCoro::Task<void> BookingService::cancelSteps(QString appointmentId, QString reason,
                                              QString cancellationNote)
{
    backend::SupabaseClient &db = client();
    const std::optional<QVariantMap> row =
        co_await readAppointment(db, appointmentId, refundColumns());
    if (!row)
        throw AppointmentGoneError(); // nothing to cancel is not a cancellation
    QVariantMap values = cancellation(reason);
    const QString note = cancellationNote.trimmed();
    if (!note.isEmpty())
        values.insert(appt::col::cancellation_note, note);
    if (refundDue(*row, reason))
        values.insert(appt::col::refund_status, appt::refund_status::pending);
    co_await updateAppointmentRow(db, appointmentId, values);
}

QCoro::Task<double> BookingService::applyDiscount(QString appointmentId, QString type, double value)
{
    backend::SupabaseClient &db = client();
    const std::optional<QVariantMap> found =
        co_await readAppointment(db, appointmentId, discountColumns());
    if (!found)
        throw AppointmentGoneError(); // a discount on nothing is not applied
    const QVariantMap &row = *found;
    if (detail::storedTrue(row.value(appt::col::is_loyalty_reward)))
        throw BookingStateError(BookingStateError::Kind::DiscountOnLoyaltyReward);

    // A discount already applied keeps the undiscounted price, so a new one replaces it.
    const std::optional<double> price = amountOf(row.value(appt::col::price));
    const std::optional<double> original = amountOf(row.value(appt::col::original_price));
    const bool applied = !storedNull(row.value(appt::col::manual_discount_applied_at));
    const double base = (applied && original ? original : price).value_or(0.0);
    if (!(base > 0))
        throw BookingStateError(BookingStateError::Kind::PriceNotSet);

    const double wanted = type == appt::manual_discount_type::percent ? value / 100 * base : value;
    const double amount = std::clamp(wanted, 0.0, base);
    const double newPrice = base - amount;
    co_await updateAppointmentRow(
        db, appointmentId, discountValues(newPrice, base, amount, type, value, userOrNull(db)));

    const QString clientId = row.value(appt::col::client_id).toString();
    const QDateTime date = parseStoredInstant(row.value(appt::col::appointment_date));
    if (!clientId.isEmpty() && date.isValid() && date > brisq::nowUtc()) {
        co_await ClientNotificationService(&db).discountApplied(
            clientId, appointmentId, row.value(appt::col::salon_name).toString(),
            row.value(appt::col::service_name).toString(), date, type, value, base, newPrice);
    }
    co_return newPrice;
}

QCoro::Task<double> BookingService::removeDiscount(QString appointmentId)
{
    backend::SupabaseClient &db = client();
    const std::optional<QVariantMap> found =
        co_await readAppointment(db, appointmentId, priceColumns());
    if (!found)
        throw AppointmentGoneError();
    const std::optional<double> price = amountOf(found->value(appt::col::price));
    if (storedNull(found->value(appt::col::manual_discount_applied_at)))
        co_return price.value_or(0.0);

    const double restored =
        amountOf(found->value(appt::col::original_price)).value_or(price.value_or(0.0));
    co_await updateAppointmentRow(db, appointmentId, discountRemoval(restored));
    co_return restored;
}

QCoro::Task<void> BookingService::updateAppointmentPrice(QString appointmentId, double price)
{
    backend::SupabaseClient &db = client();
    const std::optional<QVariantMap> found =
        co_await readAppointment(db, appointmentId, noticeColumns());
    if (!found)
        throw AppointmentGoneError();
    co_await updateAppointmentRow(db, appointmentId, finalPrice(price));

    const QString clientId = found->value(appt::col::client_id).toString();
    if (clientId.isEmpty())
        co_return;
    QDateTime date = parseStoredInstant(found->value(appt::col::appointment_date));
    if (!date.isValid())
        date = brisq::nowUtc();
    co_await ClientNotificationService(&db).priceSet(
        clientId, appointmentId, found->value(appt::col::salon_name).toString(),
        found->value(appt::col::service_name).toString(), date, price);
}

} // namespace brisq::shared
