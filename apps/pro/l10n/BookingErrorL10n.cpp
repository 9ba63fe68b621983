/*
 * Turns a failed appointment change into a reason. It rethrows the stored exception to test its
 * type: not changed, gone, or a deposit already settled, split into refund or proof. Anything else
 * falls back to backend::errorText. Three of the four texts match refusalReason's wording, so both
 * paths show the same words.
 */
#include "apps/pro/l10n/BookingErrorL10n.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/services/BookingErrors.h"

#include <optional>

namespace brisq::app {

namespace {

// Whether the failure is an `Error`.
template <typename Error> bool holds(const std::exception_ptr &failure)
{
    try {
        // Rethrowing is how the type held in an exception_ptr is tested; a type derived from Error
        // matches too. Rethrowing a null pointer is undefined, so callers test for null first.
        std::rethrow_exception(failure);
    } catch (const Error &) {
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<shared::DepositAlreadySettledError::Kind> settledFirst(
    const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const shared::DepositAlreadySettledError &settled) {
        return settled.kind();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

QString appointmentFailureReason(const std::exception_ptr &failure)
{
    // Null is tested first because the helpers rethrow, and rethrowing a null exception_ptr is
    // undefined.
    if (failure && holds<shared::AppointmentNotChangedError>(failure))
        return pickText(QStringLiteral("ce rendez-vous ne peut pas être modifié par vous, ou "
                                       "n'existe plus."),
                        QStringLiteral("no puedes modificar esta cita, o ya no existe."));
    // A null failure goes straight to the backend text.
    if (!failure)
        return backend::errorText(failure);
    if (holds<shared::AppointmentGoneError>(failure))
        return pickText(QStringLiteral("ce rendez-vous n'existe plus."),
                        QStringLiteral("esta cita ya no existe."));
    if (const auto settled = settledFirst(failure)) {
        // Refund gets the refund text; every other kind gets the proof text.
        if (*settled == shared::DepositAlreadySettledError::Kind::Refund)
            return pickText(QStringLiteral("ce remboursement a déjà été enregistré."),
                            QStringLiteral("este reembolso ya fue registrado."));
        return pickText(QStringLiteral("ce justificatif a déjà été traité."),
                        QStringLiteral("este comprobante ya fue procesado."));
    }
    // Not one of the three recognised errors: the failure's own text.
    return backend::errorText(failure);
}

} // namespace brisq::app
