#include "apps/pro/l10n/BookingErrorL10n.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/services/BookingErrors.h"

namespace brisq::app {

namespace {

bool notChanged(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const shared::AppointmentNotChangedError &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

QString appointmentFailureReason(const std::exception_ptr &failure)
{
    if (failure && notChanged(failure))
        return pickText(QStringLiteral("ce rendez-vous ne peut pas être modifié par vous, ou "
                                       "n'existe plus."),
                        QStringLiteral("no puedes modificar esta cita, o ya no existe."));
    return backend::errorText(failure);
}

} // namespace brisq::app
