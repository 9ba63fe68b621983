#include "shared_lib/services/AppointmentWrites.h"

#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/ServiceSupport.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;
}

QCoro::Task<void> updateAppointmentRow(backend::SupabaseClient &db, QString appointmentId,
                                       QVariantMap values)
{
    const QVariantList written = co_await retried(db.from(appt::table)
                                                      .update(values)
                                                      .eq(appt::col::id, appointmentId)
                                                      .returning(QString(appt::col::id)));
    if (written.isEmpty())
        throw AppointmentNotChangedError();
}

QCoro::Task<bool> updateAppointmentRowWhile(backend::SupabaseClient &db, QString appointmentId,
                                            QVariantMap values, QString column, QString expected)
{
    const QVariantList written = co_await retried(db.from(appt::table)
                                                      .update(values)
                                                      .eq(appt::col::id, appointmentId)
                                                      .eq(column, expected)
                                                      .returning(QString(appt::col::id)));
    co_return !written.isEmpty();
}

} // namespace brisq::shared
