#include "shared_lib/services/OverdueDepositCancels.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"

#include <QSet>

namespace brisq::shared {

namespace {

namespace appt = tables::appointments;

// The ids whose cancellation is on its way, and those this process cancelled (UI loop only).
QSet<QString> &cancellingNow()
{
    static QSet<QString> ids;
    return ids;
}

QSet<QString> &cancelledHere()
{
    static QSet<QString> ids;
    return ids;
}

QCoro::Task<void> cancelThenRelease(QString id, QString reason, backend::SupabaseClient *client)
{
    BookingService booking(client);
    // The booking service has logged a failure; the next read tries again.
    const backend::Outcome<void> done =
        co_await backend::outcomeOf(booking.cancelAppointment(id, reason));
    cancellingNow().remove(id);
    if (done.ok())
        cancelledHere().insert(id);
}

} // namespace

int OverdueDepositCancels::apply(const RoleInfo &viewer, const QVariantList &appointments,
                                 backend::SupabaseClient *client)
{
    const QDateTime now = nowUtc();
    int started = 0;
    for (const QVariant &entry : appointments) {
        const QVariantMap appointment = entry.toMap();
        const QString id = appointmentValue(appointment, appt::col::id).toString();
        if (id.isEmpty() || cancellingNow().contains(id) || cancelledHere().contains(id))
            continue;
        // An appointment that took place keeps its status whoever reads it later.
        const QDateTime start =
            parseStoredInstant(appointmentValue(appointment, appt::col::appointment_date));
        if (!start.isValid() || start <= now)
            continue;
        const std::optional<QString> reason = overdueDepositReason(appointment, now);
        if (!reason || !mayActOnAppointment(viewer, appointment))
            continue;
        cancellingNow().insert(id);
        runDetached(cancelThenRelease(id, *reason, client));
        ++started;
    }
    return started;
}

bool OverdueDepositCancels::inFlight(const QString &appointmentId)
{
    return cancellingNow().contains(appointmentId);
}

} // namespace brisq::shared
