/*
 * Words the failures a person reads, in the language in force. refusalReason gives each Refusal
 * kind its sentence. failureReason sorts any failure in this order: a refusal found by
 * shared::refusalOf, then a backend pace refusal, then a transient network error, else a generic
 * text. Every reason begins in lower case and ends with a full stop, so errorLine can append it
 * after "Erreur : ". asSentence capitalises a reason when it stands alone.
 */
#include "apps/pro/l10n/FailureTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/utils/TransientRetry.h"

namespace brisq::app {

QString refusalReason(shared::Refusal refusal)
{
    using shared::Refusal;
    // Each named case returns its own text; no case falls through to the next.
    switch (refusal) {
    case Refusal::SlotTaken:
        return pickText(QStringLiteral("ce créneau est déjà occupé par un autre rendez-vous de "
                                       "cet employé."),
                        QStringLiteral("este horario ya está ocupado por otra cita de este "
                                       "empleado."));
    case Refusal::GroupSlotFull:
        return pickText(QStringLiteral("toutes les places de ce créneau de groupe sont prises."),
                        QStringLiteral("todas las plazas de este horario de grupo están "
                                       "ocupadas."));
    case Refusal::GroupAlreadyBooked:
        return pickText(QStringLiteral("ce client a déjà une place dans ce créneau de groupe."),
                        QStringLiteral("este cliente ya tiene un lugar en este horario de "
                                       "grupo."));
    // The same words as appointmentFailureReason gives for a change that hit no row.
    case Refusal::AppointmentNotChanged:
        return pickText(QStringLiteral("ce rendez-vous ne peut pas être modifié par vous, ou "
                                       "n'existe plus."),
                        QStringLiteral("no puedes modificar esta cita, o ya no existe."));
    // The same words as appointmentFailureReason's gone text.
    case Refusal::AppointmentGone:
        return pickText(QStringLiteral("ce rendez-vous n'existe plus."),
                        QStringLiteral("esta cita ya no existe."));
    case Refusal::PriceNotSet:
        return pickText(QStringLiteral("ce rendez-vous n'a pas encore de prix. Fixez d'abord son "
                                       "prix, puis appliquez la remise."),
                        QStringLiteral("esta cita aún no tiene precio. Fija primero su precio y "
                                       "luego aplica el descuento."));
    case Refusal::DiscountOnReward:
        return pickText(QStringLiteral("ce rendez-vous est une récompense de fidélité, aucune "
                                       "remise ne peut s'y ajouter."),
                        QStringLiteral("esta cita es una recompensa de fidelidad y no admite "
                                       "descuentos."));
    // The same words appointmentFailureReason shows when a deposit proof was already settled.
    case Refusal::DepositAlreadyDecided:
        return pickText(QStringLiteral("ce justificatif a déjà été traité."),
                        QStringLiteral("este comprobante ya fue procesado."));
    // The same words appointmentFailureReason shows when a refund was already settled.
    case Refusal::RefundAlreadyRecorded:
        return pickText(QStringLiteral("ce remboursement a déjà été enregistré."),
                        QStringLiteral("este reembolso ya fue registrado."));
    case Refusal::ClientNotLinked:
        return pickText(QStringLiteral("ce client n'est pas lié à votre salon."),
                        QStringLiteral("este cliente no está vinculado a tu negocio."));
    case Refusal::NotSalonOwner:
        return pickText(QStringLiteral("seul le propriétaire du salon peut faire cette "
                                       "modification."),
                        QStringLiteral("solo el propietario del negocio puede hacer este "
                                       "cambio."));
    case Refusal::ServiceNotWritable:
        return pickText(QStringLiteral("permission refusée : ce service appartient à un autre "
                                       "membre de l'organisation, seul lui peut le modifier."),
                        QStringLiteral("permiso denegado: este servicio pertenece a otro "
                                       "miembro del negocio, solo él puede modificarlo."));
    // Staff changes are worded as owner-only access rather than with the general permission text.
    case Refusal::StaffNotWritable:
        return pickText(QStringLiteral("accès réservé au propriétaire."),
                        QStringLiteral("acceso reservado al propietario."));
    case Refusal::ProfileNotWritable:
        return pickText(QStringLiteral("votre profil n'existe plus, ou vous n'êtes plus "
                                       "connecté."),
                        QStringLiteral("tu perfil ya no existe, o ya no has iniciado sesión."));
    case Refusal::ClientNoteNotChanged:
        return pickText(QStringLiteral("cette note ne peut pas être modifiée par vous, ou "
                                       "n'existe plus."),
                        QStringLiteral("no puedes modificar esta nota, o ya no existe."));
    // The general permission text, for a refusal not tied to one kind of record.
    case Refusal::NotWritable:
        return pickText(QStringLiteral("permission refusée : votre compte n'a pas le droit de "
                                       "faire cette modification."),
                        QStringLiteral("permiso denegado: tu cuenta no tiene derecho a hacer "
                                       "este cambio."));
    }
    // Reached only by a value no case names; the empty reason then leaves errorLine ending in " :
    // ".
    return {};
}

namespace {

// The backend's paces: an answer "too many" (429), or a procedure's "rate_limited_…" refusal
// (the client search's pace of full numbers, for one). Retrying at once would be refused again.
bool isPaceRefusal(const std::exception_ptr &failure)
{
    try {
        // The same rethrow test as elsewhere; failureReason calls it only with a non-null failure.
        std::rethrow_exception(failure);
    } catch (const backend::BackendError &error) {
        // Either sign is enough on its own: a 429 with any message, or any status whose message
        // starts with "rate_limited_".
        return error.status() == 429 ||
               error.message().startsWith(QLatin1StringView("rate_limited_"));
    } catch (...) {
        return false;
    }
}

} // namespace

QString errorLine(const std::exception_ptr &failure)
{
    // Both languages join the prefix with " : ", a space before the colon: "Error : " in Spanish
    // too.
    return pickText(QStringLiteral("Erreur"), QStringLiteral("Error")) + QStringLiteral(" : ") +
           failureReason(failure);
}

QString failureReason(const std::exception_ptr &failure)
{
    // Refusals are tried first, so a refusal carried by a backend error keeps its specific
    // wording.
    if (const std::optional<shared::Refusal> refusal = shared::refusalOf(failure))
        return refusalReason(*refusal);
    // Tested before the network check, so a pace refusal always gets its own wait-and-retry
    // wording.
    if (failure && isPaceRefusal(failure))
        return pickText(QStringLiteral("trop de demandes en peu de temps. Réessayez plus tard."),
                        QStringLiteral("demasiadas solicitudes en poco tiempo. Inténtalo de "
                                       "nuevo más tarde."));
    // Only a transient network failure gets the check-your-connection text.
    if (failure && isTransientNetworkError(failure))
        return pickText(QStringLiteral("le serveur n'a pas pu être joint. Vérifiez votre "
                                       "connexion internet et réessayez."),
                        QStringLiteral("no se pudo contactar con el servidor. Revisa tu "
                                       "conexión a internet e inténtalo de nuevo."));
    // Everything not matched above, including a null failure once refusalOf finds no refusal, gets
    // the generic text.
    return pickText(QStringLiteral("une erreur inattendue est survenue. Réessayez."),
                    QStringLiteral("ocurrió un error inesperado. Inténtalo de nuevo."));
}

QString asSentence(const QString &reason)
{
    // Empty stays empty.
    if (reason.isEmpty())
        return reason;
    // Only the first UTF-16 unit is upper-cased: "ce créneau…" → "Ce créneau…"; the rest is
    // untouched.
    return reason.left(1).toUpper() + reason.mid(1);
}

} // namespace brisq::app
