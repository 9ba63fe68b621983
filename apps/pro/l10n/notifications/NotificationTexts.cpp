/*
 * Supplies each notification-screen string as a free function that passes a French version and
 * then a Spanish version to pickText. The functions hold no state and take no arguments, so each
 * call just returns pickText's choice for that pair. catalogueTexts gathers them into one static
 * table of name-and-function entries, so the whole set can be walked by name without calling each
 * function directly.
 */
#include "apps/pro/l10n/notifications/NotificationTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::notificationtext {

// This is a date format, not display text. Both versions share the same field letters and differ
// only in the single-quoted literal word. A translation should change only the quoted part and
// keep the letters as they are.
QString detailDatePattern()
{
    return pickText(QStringLiteral("EEEE d MMMM yyyy 'à' HH:mm"),
                    QStringLiteral("EEEE d MMMM yyyy 'a las' HH:mm"));
}

QString markAsReadLabel()
{
    return pickText(QStringLiteral("Marquer comme lu"), QStringLiteral("Marcar como leído"));
}

QString seeClientRecordLabel()
{
    return pickText(QStringLiteral("Voir fiche client"), QStringLiteral("Ver ficha del cliente"));
}

QString cancellationReasonLabel()
{
    return pickText(QStringLiteral("Motif de l'annulation"),
                    QStringLiteral("Motivo de la cancelación"));
}

// The check mark is part of the string itself, so it travels with both translations without a
// separate icon.
QString changeAcceptedText()
{
    return pickText(QStringLiteral("Modification acceptée ✓"),
                    QStringLiteral("Modificación aceptada ✓"));
}

// Uses the cross mark as the counterpart of changeAcceptedText's check mark, again written inside
// both strings.
QString changeRefusedText()
{
    return pickText(QStringLiteral("Modification refusée ✗"),
                    QStringLiteral("Modificación rechazada ✗"));
}

// Ends in a space so the caller can append the value directly. The French also has a space before
// the colon, as French typography requires, while the Spanish does not.
QString proposedDatePrefix()
{
    return pickText(QStringLiteral("Date proposée : "), QStringLiteral("Fecha propuesta: "));
}

// Follows the same spacing as proposedDatePrefix: a trailing space for the appended value, and a
// space before the colon in French only.
QString proposedServicePrefix()
{
    return pickText(QStringLiteral("Service proposé : "), QStringLiteral("Servicio propuesto: "));
}

QString dateAndTimeLabel()
{
    return pickText(QStringLiteral("Date & heure"), QStringLiteral("Fecha y hora"));
}

QString statusRowLabel()
{
    return pickText(QStringLiteral("Statut"), QStringLiteral("Estado"));
}

QString notesHeading()
{
    return pickText(QStringLiteral("Notes"), QStringLiteral("Notas"));
}

QString seeInCalendarLabel()
{
    return pickText(QStringLiteral("Voir dans le calendrier"),
                    QStringLiteral("Ver en el calendario"));
}

QString loyaltyRewardTitle()
{
    return pickText(QStringLiteral("Récompense fidélité"),
                    QStringLiteral("Recompensa de fidelidad"));
}

QString prepaymentProofTitle()
{
    return pickText(QStringLiteral("Justificatif de prépaiement"),
                    QStringLiteral("Comprobante de pago"));
}

// The French uses the abbreviation RDV while the Spanish writes the word in full.
QString autoCancelledTitle()
{
    return pickText(QStringLiteral("RDV annulé automatiquement"),
                    QStringLiteral("Cita cancelada automáticamente"));
}

QString newAppointmentTitle()
{
    return pickText(QStringLiteral("Nouveau rendez-vous"), QStringLiteral("Nueva cita"));
}

// The cake emoji is embedded in both strings, so it stays with the translation.
QString birthdayThisWeekTitle()
{
    return pickText(QStringLiteral("Anniversaire cette semaine 🎂"),
                    QStringLiteral("Cumpleaños esta semana 🎂"));
}

// This title and appointmentCancelledByClientTitle are separate entries with shorter and longer
// wording, so each can be changed independently.
QString cancelledByClientTitle()
{
    return pickText(QStringLiteral("Annulé par le client"),
                    QStringLiteral("Cancelada por el cliente"));
}

QString rescheduledByClientTitle()
{
    return pickText(QStringLiteral("Reporté par le client"),
                    QStringLiteral("Reprogramada por el cliente"));
}

QString proposalAcceptedTitle()
{
    return pickText(QStringLiteral("Proposition acceptée"), QStringLiteral("Propuesta aceptada"));
}

QString proposalRefusedTitle()
{
    return pickText(QStringLiteral("Proposition refusée"), QStringLiteral("Propuesta rechazada"));
}

QString proposalExpiredTitle()
{
    return pickText(QStringLiteral("Proposition expirée"), QStringLiteral("Propuesta vencida"));
}

QString replyToRequestTitle()
{
    return pickText(QStringLiteral("Réponse à votre demande"),
                    QStringLiteral("Respuesta a tu solicitud"));
}

QString newMessageTitle()
{
    return pickText(QStringLiteral("Nouveau message"), QStringLiteral("Nuevo mensaje"));
}

QString newReviewTitle()
{
    return pickText(QStringLiteral("Nouvel avis"), QStringLiteral("Nueva reseña"));
}

QString notificationTitle()
{
    return pickText(QStringLiteral("Notification"), QStringLiteral("Notificación"));
}

QString loyaltyRewardAppointmentTitle()
{
    return pickText(QStringLiteral("Rendez-vous récompense fidélité"),
                    QStringLiteral("Cita de recompensa de fidelidad"));
}

QString appointmentCancelledTitle()
{
    return pickText(QStringLiteral("Rendez-vous annulé"), QStringLiteral("Cita cancelada"));
}

QString appointmentCancelledByClientTitle()
{
    return pickText(QStringLiteral("Rendez-vous annulé par le client"),
                    QStringLiteral("Cita cancelada por el cliente"));
}

QString appointmentRescheduledByClientTitle()
{
    return pickText(QStringLiteral("Rendez-vous reporté par le client"),
                    QStringLiteral("Cita reprogramada por el cliente"));
}

QString newClientReviewTitle()
{
    return pickText(QStringLiteral("Nouvel avis client"),
                    QStringLiteral("Nueva reseña de cliente"));
}

QString requestAcceptedTitle()
{
    return pickText(QStringLiteral("Demande acceptée"), QStringLiteral("Solicitud aceptada"));
}

QString requestRefusedTitle()
{
    return pickText(QStringLiteral("Demande refusée"), QStringLiteral("Solicitud rechazada"));
}

// The filter labels start here, and the French again uses the RDV abbreviation where the Spanish
// spells out the word.
QString appointmentsFilter()
{
    return pickText(QStringLiteral("RDV"), QStringLiteral("Citas"));
}

QString prepaymentFilter()
{
    return pickText(QStringLiteral("Prépaiement"), QStringLiteral("Depósito"));
}

QString cancelledFilter()
{
    return pickText(QStringLiteral("Annulés"), QStringLiteral("Canceladas"));
}

QString proposalsFilter()
{
    return pickText(QStringLiteral("Propositions"), QStringLiteral("Propuestas"));
}

// The group headings start here, with one label per group in each language.
QString yesterdayGroup()
{
    return pickText(QStringLiteral("Hier"), QStringLiteral("Ayer"));
}

QString thisWeekGroup()
{
    return pickText(QStringLiteral("Cette semaine"), QStringLiteral("Esta semana"));
}

QString olderGroup()
{
    return pickText(QStringLiteral("Plus ancien"), QStringLiteral("Más antiguo"));
}

// This text and noAdvanceReceivedText are full sentences ending in a period, unlike the titles
// around them.
QString proofRefusedLateText()
{
    return pickText(QStringLiteral("Justificatif d'avance refusé, non renvoyé à temps."),
                    QStringLiteral("Comprobante de anticipo rechazado, no reenviado a tiempo."));
}

QString noAdvanceReceivedText()
{
    return pickText(QStringLiteral("Aucune avance reçue avant la date limite."),
                    QStringLiteral("No se recibió ningún anticipo antes de la fecha límite."));
}

QString confirmedStatus()
{
    return pickText(QStringLiteral("Confirmé"), QStringLiteral("Confirmada"));
}

QString markAllReadLabel()
{
    return pickText(QStringLiteral("Tout lire"), QStringLiteral("Marcar todo"));
}

QString noNotificationTitle()
{
    return pickText(QStringLiteral("Aucune notification"), QStringLiteral("Sin notificaciones"));
}

QString changeFiltersHint()
{
    return pickText(QStringLiteral("Essayez de changer les filtres"),
                    QStringLiteral("Intenta cambiar los filtros"));
}

// The Spanish opens with the inverted exclamation mark, and the French has a space before the
// closing one.
QString upToDateText()
{
    return pickText(QStringLiteral("Vous êtes à jour !"), QStringLiteral("¡Estás al día!"));
}

QString allMarkedReadText()
{
    return pickText(QStringLiteral("Toutes les notifications marquées comme lues"),
                    QStringLiteral("Todas las notificaciones marcadas como leídas"));
}

// The texts for the permission prompt follow: a title, an explanation and two button labels.
QString permissionTitle()
{
    return pickText(QStringLiteral("Nouveaux rendez-vous"), QStringLiteral("Nuevas citas"));
}

// Each language's sentence is split over adjacent string literals. The compiler joins these into
// one literal before QStringLiteral receives it, so the source line break never reaches the text.
QString permissionText()
{
    return pickText(QStringLiteral("Soyez alerté instantanément dès qu'un client réserve, paie ou "
                                   "annule un rendez-vous."),
                    QStringLiteral("Recibe alertas instantáneas cuando un cliente reserva, paga o "
                                   "cancela una cita."));
}

QString enableLabel()
{
    return pickText(QStringLiteral("Activer"), QStringLiteral("Activar"));
}

QString laterLabel()
{
    return pickText(QStringLiteral("Plus tard"), QStringLiteral("Más tarde"));
}

// Returns a view of a function-local static array that is built on the first call and kept for the
// rest of the program, so the returned span stays valid. Each entry stores the function rather
// than its text, so a text is produced whenever its entry is called, not when the array is built.
std::span<const CatalogueText> catalogueTexts()
{
    // Each key is the function's name as written. A text function left out of this list does not
    // appear in the span, so every new function needs an entry here too.
    static const CatalogueText texts[] = {
        {"detailDatePattern", &detailDatePattern},
        {"markAsReadLabel", &markAsReadLabel},
        {"seeClientRecordLabel", &seeClientRecordLabel},
        {"cancellationReasonLabel", &cancellationReasonLabel},
        {"changeAcceptedText", &changeAcceptedText},
        {"changeRefusedText", &changeRefusedText},
        {"proposedDatePrefix", &proposedDatePrefix},
        {"proposedServicePrefix", &proposedServicePrefix},
        {"dateAndTimeLabel", &dateAndTimeLabel},
        {"statusRowLabel", &statusRowLabel},
        {"notesHeading", &notesHeading},
        {"seeInCalendarLabel", &seeInCalendarLabel},
        {"loyaltyRewardTitle", &loyaltyRewardTitle},
        {"prepaymentProofTitle", &prepaymentProofTitle},
        {"autoCancelledTitle", &autoCancelledTitle},
        {"newAppointmentTitle", &newAppointmentTitle},
        {"birthdayThisWeekTitle", &birthdayThisWeekTitle},
        {"cancelledByClientTitle", &cancelledByClientTitle},
        {"rescheduledByClientTitle", &rescheduledByClientTitle},
        {"proposalAcceptedTitle", &proposalAcceptedTitle},
        {"proposalRefusedTitle", &proposalRefusedTitle},
        {"proposalExpiredTitle", &proposalExpiredTitle},
        {"replyToRequestTitle", &replyToRequestTitle},
        {"newMessageTitle", &newMessageTitle},
        {"newReviewTitle", &newReviewTitle},
        {"notificationTitle", &notificationTitle},
        {"loyaltyRewardAppointmentTitle", &loyaltyRewardAppointmentTitle},
        {"appointmentCancelledTitle", &appointmentCancelledTitle},
        {"appointmentCancelledByClientTitle", &appointmentCancelledByClientTitle},
        {"appointmentRescheduledByClientTitle", &appointmentRescheduledByClientTitle},
        {"newClientReviewTitle", &newClientReviewTitle},
        {"requestAcceptedTitle", &requestAcceptedTitle},
        {"requestRefusedTitle", &requestRefusedTitle},
        {"appointmentsFilter", &appointmentsFilter},
        {"prepaymentFilter", &prepaymentFilter},
        {"cancelledFilter", &cancelledFilter},
        {"proposalsFilter", &proposalsFilter},
        {"yesterdayGroup", &yesterdayGroup},
        {"thisWeekGroup", &thisWeekGroup},
        {"olderGroup", &olderGroup},
        {"proofRefusedLateText", &proofRefusedLateText},
        {"noAdvanceReceivedText", &noAdvanceReceivedText},
        {"confirmedStatus", &confirmedStatus},
        {"markAllReadLabel", &markAllReadLabel},
        {"noNotificationTitle", &noNotificationTitle},
        {"changeFiltersHint", &changeFiltersHint},
        {"upToDateText", &upToDateText},
        {"allMarkedReadText", &allMarkedReadText},
        {"permissionTitle", &permissionTitle},
        {"permissionText", &permissionText},
        {"enableLabel", &enableLabel},
        {"laterLabel", &laterLabel},
    };
    // The array converts to a span whose length comes from the initializer list, so adding or
    // removing an entry needs no other edit.
    return texts;
}

} // namespace brisq::app::notificationtext
