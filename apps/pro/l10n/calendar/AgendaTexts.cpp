/*
 * Supplies the agenda's prompts, badges, labels and appointment status words in French and
 * Spanish. Each function builds both wordings and passes them to pickText, and none keeps any
 * state. catalogueTexts lists them for the catalogue; none takes an argument, so no sample values
 * are needed.
 */
#include "apps/pro/l10n/calendar/AgendaTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::agendatext {

QString selectDayPrompt()
{
    return pickText(QStringLiteral("Sélectionnez un jour"), QStringLiteral("Selecciona un día"));
}

QString noAppointmentThisDayText()
{
    return pickText(QStringLiteral("Aucun rendez-vous ce jour"), QStringLiteral("Sin citas hoy"));
}

QString loyaltyRewardBadge()
{
    return pickText(QStringLiteral("Récompense fidélité"), QStringLiteral("Recompensa fidelidad"));
}

QString priceToSetBadge()
{
    return pickText(QStringLiteral("Prix à définir"), QStringLiteral("Precio por definir"));
}

QString awaitingClientReplyBadge()
{
    return pickText(QStringLiteral("En attente de réponse client"),
                    QStringLiteral("En espera de respuesta del cliente"));
}

QString dayViewLabel()
{
    return pickText(QStringLiteral("Jour"), QStringLiteral("Día"));
}

QString shareMyAvailabilityLabel()
{
    return pickText(QStringLiteral("Partager mes dispos"),
                    QStringLiteral("Compartir mis horarios"));
}

QString selectedAppointmentHeading()
{
    return pickText(QStringLiteral("Rendez-vous sélectionné"), QStringLiteral("Cita seleccionada"));
}

QString priceLabel()
{
    return pickText(QStringLiteral("Prix"), QStringLiteral("Precio"));
}

QString personalNoteLabel()
{
    return pickText(QStringLiteral("Note personnelle"), QStringLiteral("Nota personal"));
}

QString providersHeading()
{
    return pickText(QStringLiteral("Prestataires"), QStringLiteral("Profesionales"));
}

QString unavailableLabel()
{
    return pickText(QStringLiteral("Indisponible"), QStringLiteral("No disponible"));
}

QString selectAppointmentHint()
{
    // The adjacent literals join inside QStringLiteral into one sentence. The space before the
    // break belongs to the first piece, and removing it would run two words together.
    return pickText(QStringLiteral("Sélectionnez un rendez-vous dans l'agenda "
                                   "pour voir sa fiche."),
                    QStringLiteral("Selecciona una cita en la agenda para ver "
                                   "su ficha."));
}

QString confirmedStatus()
{
    return pickText(QStringLiteral("Confirmé"), QStringLiteral("Confirmado"));
}

QString cancelledStatus()
{
    return pickText(QStringLiteral("Annulé"), QStringLiteral("Cancelado"));
}

QString toConfirmStatus()
{
    return pickText(QStringLiteral("À confirmer"), QStringLiteral("Por confirmar"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // The table is static, so it is built once on the first call, and the span returned below
    // points into it for the rest of the program. Each entry pairs a name with the address of one
    // of the functions above.
    static const CatalogueText texts[] = {
        {"selectDayPrompt", &selectDayPrompt},
        {"noAppointmentThisDayText", &noAppointmentThisDayText},
        {"loyaltyRewardBadge", &loyaltyRewardBadge},
        {"priceToSetBadge", &priceToSetBadge},
        {"awaitingClientReplyBadge", &awaitingClientReplyBadge},
        {"dayViewLabel", &dayViewLabel},
        {"shareMyAvailabilityLabel", &shareMyAvailabilityLabel},
        {"selectedAppointmentHeading", &selectedAppointmentHeading},
        {"priceLabel", &priceLabel},
        {"personalNoteLabel", &personalNoteLabel},
        {"providersHeading", &providersHeading},
        {"unavailableLabel", &unavailableLabel},
        {"selectAppointmentHint", &selectAppointmentHint},
        {"confirmedStatus", &confirmedStatus},
        {"cancelledStatus", &cancelledStatus},
        {"toConfirmStatus", &toConfirmStatus},
    };
    return texts;
}

} // namespace brisq::app::agendatext
