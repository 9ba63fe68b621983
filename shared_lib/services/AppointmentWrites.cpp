#include "shared_lib/services/AppointmentWrites.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/ServiceSupport.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;

// The rows the update changed; a booking refusal of the backend (the new time is taken, the
// group slot is full) as its typed refusal.
QCoro::Task<QVariantList> writtenRows(backend::ReturningWriteQuery query)
{
    const backend::Outcome<QVariantList> written = co_await backend::outcomeOf(retried(query));
    if (const backend::RestError *error = written.errorAs<backend::RestError>())
        throwBookingRefusal(*error);
    if (!written.ok())
        written.rethrow();
    co_return written.value();
}

} // namespace

QCoro::Task<void> updateAppointmentRow(backend::SupabaseClient &db, QString appointmentId,
                                       QVariantMap values)
{
    const QVariantList written = co_await writtenRows(db.from(appt::table)
                                                          .update(values)
                                                          .eq(appt::col::id, appointmentId)
                                                          .returning(QString(appt::col::id)));
    if (written.isEmpty())
        throw AppointmentNotChangedError();
}

QCoro::Task<bool> updateAppointmentRowWhile(backend::SupabaseClient &db, QString appointmentId,
                                            QVariantMap values, QString column, QString expected)
{
    const QVariantList written = co_await writtenRows(db.from(appt::table)
                                                          .update(values)
                                                          .eq(appt::col::id, appointmentId)
                                                          .eq(column, expected)
                                                          .returning(QString(appt::col::id)));
    co_return !written.isEmpty();
}

} // namespace brisq::shared
