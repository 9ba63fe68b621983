#include "shared_lib/services/OverdueDepositCancels.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ServiceSupport.h"

#include <QSet>

namespace brisq::shared {

namespace {

// The ids whose cancellation is on its way, for the whole process (UI loop only).
QSet<QString> &cancelling()
{
    static QSet<QString> ids;
    return ids;
}

QCoro::Task<void> cancelThenRelease(QString id, QString reason, backend::SupabaseClient *client)
{
    BookingService booking(client);
    // The booking service has logged a failure; the next read tries again.
    [[maybe_unused]] const backend::Outcome<void> done =
        co_await backend::outcomeOf(booking.cancelAppointment(id, reason));
    cancelling().remove(id);
}

} // namespace

bool OverdueDepositCancels::start(const RoleInfo &role, const QVariantMap &appointment,
                                  const QString &reason, backend::SupabaseClient *client)
{
    const QString id = appointment.value(tables::appointments::col::id).toString();
    if (id.isEmpty() || !mayActOnAppointment(role, appointment) || cancelling().contains(id))
        return false;
    cancelling().insert(id);
    runDetached(cancelThenRelease(id, reason, client));
    return true;
}

bool OverdueDepositCancels::inFlight(const QString &appointmentId)
{
    return cancelling().contains(appointmentId);
}

} // namespace brisq::shared
