/*
 * Holds the French and Spanish wording of the appointment card, one function per text. Each
 * function returns pickText's choice between its two literals, so the language is chosen anew at
 * every call and nothing is cached. Texts with %1 or %2 come back with the placeholders still in
 * them for the caller to fill. Several pieces are prefixes, suffixes or sentence fragments meant
 * to be joined to other text, so their spaces and punctuation are part of the contract.
 * catalogueTexts lists every function of the file by name for the catalogue walk.
 */
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::cardtext {

// A short status with no final punctuation, so it can sit beside a field or question rather than
// stand as a sentence.
QString notAnsweredText()
{
    return pickText(QStringLiteral("Non répondu"), QStringLiteral("Sin respuesta"));
}

// Picked at each call like every text here, so a badge built once keeps the language that was in
// force when it was built.
QString loyaltyRewardBadge()
{
    return pickText(QStringLiteral("Rendez-vous récompense fidélité"),
                    QStringLiteral("Cita de recompensa de fidelidad"));
}

// The em dash and the closing period belong to the text in both languages, so a caller must not
// add punctuation of its own. Each literal is two adjacent pieces that the compiler joins into one
// string.
QString changeRequestPendingText()
{
    return pickText(QStringLiteral("Demande de modification en attente — le client n'a pas "
                                   "encore répondu."),
                    QStringLiteral("Solicitud de cambio pendiente — el cliente aún no ha "
                                   "respondido."));
}

// Both forms are feminine ("spécifiée", "especificada"), so the text agrees only with a feminine
// noun and is not a general "not specified".
QString notSpecifiedText()
{
    return pickText(QStringLiteral("Non spécifiée"), QStringLiteral("No especificada"));
}

// The parenthesis states who can see the note. The Spanish addresses the reader with the informal
// "ti", like the other Spanish texts in this file.
QString personalNoteHeading()
{
    return pickText(QStringLiteral("Note personnelle (visible uniquement par vous)"),
                    QStringLiteral("Nota personal (solo visible por ti)"));
}

// The French uses the abbreviation "RDV" while the Spanish spells out "la cita", so the two
// headings differ noticeably in length.
QString beneficiaryHeading()
{
    return pickText(QStringLiteral("Bénéficiaire du RDV"),
                    QStringLiteral("Beneficiario de la cita"));
}

// The Spanish "Menor" is not a word-for-word match for "Enfant"; keep this pairing if either side
// changes.
QString childLabel()
{
    return pickText(QStringLiteral("Enfant"), QStringLiteral("Menor"));
}

QString noPersonalNoteText()
{
    return pickText(QStringLiteral("Aucune note personnelle"), QStringLiteral("Sin nota personal"));
}

QString messagingHeading()
{
    return pickText(QStringLiteral("Messagerie"), QStringLiteral("Mensajes"));
}

// A tooltip with no final period in either language.
QString fullScreenTooltip()
{
    return pickText(QStringLiteral("Ouvrir en plein écran"),
                    QStringLiteral("Abrir en pantalla completa"));
}

QString questionnaireAnswersHeading()
{
    return pickText(QStringLiteral("Réponses au questionnaire client"),
                    QStringLiteral("Respuestas al cuestionario del cliente"));
}

// Colon spacing follows each language: French puts a space before the colon and Spanish does not.
// Each literal is two adjacent pieces joined into one sentence.
QString readOnlyNote()
{
    return pickText(QStringLiteral("Lecture seule : ce rendez-vous est celui "
                                   "d'une autre personne de l'équipe."),
                    QStringLiteral("Solo lectura: esta cita es de otra "
                                   "persona del equipo."));
}

QString offerSlotLabel()
{
    return pickText(QStringLiteral("Proposer ce créneau"), QStringLiteral("Ofrecer este espacio"));
}

// Both languages state a once-per-slot rule. slotAlreadyOfferedText is the message for that case
// and offerSlotLabel names the action, so the three should keep consistent wording.
QString offerSlotHint()
{
    return pickText(QStringLiteral("Prévient vos favoris et vos clients fidèles qu'une place "
                                   "s'est libérée. Une seule fois par créneau."),
                    QStringLiteral("Avisa a tus favoritos y a tus clientes fieles de que se "
                                   "liberó un espacio. Una sola vez por espacio."));
}

// The same words appear, quoted, inside pastNotCancellableText in each language. Changing one
// without the other leaves that message pointing at a label that no longer exists.
QString clientNoShowLabel()
{
    return pickText(QStringLiteral("Client non présenté"), QStringLiteral("Cliente no presentado"));
}

QString appointmentNotFoundTitle()
{
    return pickText(QStringLiteral("Rendez-vous introuvable"),
                    QStringLiteral("Cita no encontrada"));
}

QString confirmCancellationTitle()
{
    return pickText(QStringLiteral("Confirmer l'annulation"),
                    QStringLiteral("Confirmar cancelación"));
}

// The "\n" puts the question on its own line. The two choices it asks for are
// thisAppointmentOnlyLabel and thisAndFollowingLabel.
QString recurringCancelQuestion()
{
    return pickText(QStringLiteral("Ce rendez-vous fait partie d'une série récurrente.\n"
                                   "Que souhaitez-vous annuler ?"),
                    QStringLiteral("Esta cita es parte de una serie recurrente.\n"
                                   "¿Qué deseas cancelar?"));
}

// Spanish opens the question with "¿" and closes it with "?", so the text must be shown whole;
// splitting it would leave an unmatched mark.
QString cancelConfirmText()
{
    return pickText(QStringLiteral("Êtes-vous sûr de vouloir annuler ce rendez-vous ? "
                                   "Cette action est irréversible."),
                    QStringLiteral("¿Estás seguro de cancelar esta cita? Esta acción "
                                   "es irreversible."));
}

QString cancelReasonLabel()
{
    return pickText(QStringLiteral("Motif de l'annulation"),
                    QStringLiteral("Motivo de la cancelación"));
}

// The example list ends with a single ellipsis character, not three dots, in both languages.
QString cancelReasonHint()
{
    return pickText(QStringLiteral("Visible par le client (ex : imprévu, indisponibilité…)"),
                    QStringLiteral("Visible para el cliente (ej.: imprevisto, indisponibilidad…)"));
}

QString thisAppointmentOnlyLabel()
{
    return pickText(QStringLiteral("Ce RDV uniquement"), QStringLiteral("Solo esta cita"));
}

// As in thisAppointmentOnlyLabel, only the French abbreviates to "RDV". The plus sign is literal
// text in both forms.
QString thisAndFollowingLabel()
{
    return pickText(QStringLiteral("Ce RDV + les suivants"),
                    QStringLiteral("Esta cita + las siguientes"));
}

QString yesCancelLabel()
{
    return pickText(QStringLiteral("Oui, annuler"), QStringLiteral("Sí, cancelar"));
}

QString cancelledText()
{
    return pickText(QStringLiteral("Rendez-vous annulé avec succès"),
                    QStringLiteral("Cita cancelada con éxito"));
}

QString markedNoShowText()
{
    return pickText(QStringLiteral("Rendez-vous marqué comme non présenté"),
                    QStringLiteral("Cita marcada como no presentado"));
}

// Spanish wraps the question in "¿…?", while French puts a space before "?", following each
// language's punctuation.
QString noShowQuestion()
{
    return pickText(QStringLiteral("Client non présenté ?"),
                    QStringLiteral("¿Cliente no se presentó?"));
}

// "\n\n" separates three paragraphs and the status word sits in escaped double quotes. A widget
// that drops line breaks would run the paragraphs together.
QString noShowConfirmText()
{
    return pickText(
        QStringLiteral("Marquer ce rendez-vous comme \"non présenté\" ?\n\nLe créneau sera compté "
                       "dans votre taux d'occupation mais pas dans le chiffre d'affaires.\n\n"
                       "Attention : Cette action est irréversible."),
        QStringLiteral("¿Marcar esta cita como \"no presentado\"?\n\nEl horario contará en tu tasa "
                       "de ocupación pero no en los ingresos.\n\nAdvertencia: Esta acción es "
                       "irreversible."));
}

// The two literals name different payment means rather than translating each other, so the
// language in force decides which means is named, not only the wording.
QString mobileMoneyLabel()
{
    return pickText(QStringLiteral("Mobile Money"), QStringLiteral("SINPE Móvil"));
}

QString clientCanWriteLabel()
{
    return pickText(QStringLiteral("Le client peut écrire"),
                    QStringLiteral("El cliente puede escribir"));
}

// Pairs with pastNotCancellableText: both refuse an action on an appointment whose time has
// passed, and both end with a period.
QString pastNotEditableText()
{
    return pickText(QStringLiteral("Impossible de modifier un rendez-vous déjà passé."),
                    QStringLiteral("No se puede modificar una cita que ya pasó."));
}

QString pastNotCancellableText()
{
    // The quoted words must match clientNoShowLabel in each language, because the message sends
    // the reader to that action by its name.
    return pickText(
        QStringLiteral("Impossible d'annuler un rendez-vous déjà passé. Utilisez \"Client "
                       "non présenté\" si besoin."),
        QStringLiteral("No se puede cancelar una cita que ya pasó. Usa \"Cliente no "
                       "presentado\" si corresponde."));
}

QString confirmedStatus()
{
    // The French is masculine and the Spanish feminine, each agreeing with that language's noun
    // for appointment.
    return pickText(QStringLiteral("Confirmé"), QStringLiteral("Confirmada"));
}

QString appointmentNoLongerExistsText()
{
    return pickText(QStringLiteral("Ce rendez-vous n'existe plus."),
                    QStringLiteral("Esta cita ya no existe."));
}

// %1 stays in the returned text for the caller to fill. It sits mid-phrase in both languages, so
// the filled value reads in the same place in each.
QString refundDueText()
{
    return pickText(QStringLiteral("Remboursement de %1 à effectuer"),
                    QStringLiteral("Reembolso de %1 pendiente"));
}

// One placeholder, %1, placed before the em dash in both forms.
QString depositRefundedText()
{
    return pickText(QStringLiteral("Acompte de %1 — remboursé au client"),
                    QStringLiteral("Depósito de %1 — reembolsado al cliente"));
}

QString depositOfValidatedText()
{
    return pickText(QStringLiteral("Acompte de %1 validé"),
                    QStringLiteral("Depósito de %1 validado"));
}

QString proofRefusedText()
{
    return pickText(QStringLiteral("Justificatif refusé"), QStringLiteral("Comprobante rechazado"));
}

// One placeholder, after the em dash. The catalogue lists this entry without arguments, so a
// walker reads the raw "%1".
QString awaitingProofText()
{
    return pickText(QStringLiteral("En attente du justificatif — %1 requis"),
                    QStringLiteral("Esperando comprobante — %1 requerido"));
}

// Two placeholders appear in the same order in both languages, so one arg call with two values
// fills them alike whichever language is in force.
QString viaMeansText()
{
    return pickText(QStringLiteral("Via %1 au %2"), QStringLiteral("Vía %1 al %2"));
}

QString refundedClientLabel()
{
    return pickText(QStringLiteral("J'ai remboursé le client"),
                    QStringLiteral("Ya reembolsé al cliente"));
}

QString reasonPrefix()
{
    // A prefix whose trailing space is part of the text, so the caller appends the reason
    // directly. French also keeps a space before the colon, Spanish does not.
    return pickText(QStringLiteral("Motif : "), QStringLiteral("Motivo: "));
}

QString awaitingNewProofText()
{
    return pickText(QStringLiteral("En attente d'un nouveau justificatif du client."),
                    QStringLiteral("Esperando nuevo comprobante del cliente."));
}

QString depositValidatedShortText()
{
    // The Spanish word here is "Anticipo", while depositRefundedText and depositOfValidatedText
    // use "Depósito". A search for one Spanish word will not find all deposit texts.
    return pickText(QStringLiteral("Acompte validé"), QStringLiteral("Anticipo validado"));
}

QString refusalRecordedText()
{
    return pickText(QStringLiteral("Refus enregistré et note envoyée au client."),
                    QStringLiteral("Rechazo registrado y nota enviada al cliente."));
}

// The em dash joins two clauses in both languages, and the sentence carries its own period.
QString refundConfirmedText()
{
    return pickText(QStringLiteral("Remboursement confirmé — le client en est informé."),
                    QStringLiteral("Reembolso confirmado — el cliente ha sido notificado."));
}

QString applyDiscountLabel()
{
    return pickText(QStringLiteral("Appliquer une remise"), QStringLiteral("Aplicar un descuento"));
}

QString removeLabel()
{
    return pickText(QStringLiteral("Retirer"), QStringLiteral("Quitar"));
}

QString discountHeading()
{
    return pickText(QStringLiteral("Remise"), QStringLiteral("Descuento"));
}

QString discountAppliedText()
{
    return pickText(QStringLiteral("Remise appliquée"), QStringLiteral("Descuento aplicado"));
}

QString removeDiscountTitle()
{
    return pickText(QStringLiteral("Retirer la remise"), QStringLiteral("Quitar el descuento"));
}

// A full sentence with its own period, unlike the short confirmations around it.
QString originalPriceRestoredText()
{
    return pickText(QStringLiteral("Le prix d'origine sera rétabli."),
                    QStringLiteral("Se restablecerá el precio original."));
}

QString discountRemovedText()
{
    return pickText(QStringLiteral("Remise retirée"), QStringLiteral("Descuento quitado"));
}

// The percent sign here is literal text, not a placeholder, unlike discountOfLabel below, whose %1
// the caller fills.
QString percentDiscountLabel()
{
    return pickText(QStringLiteral("Remise en %"), QStringLiteral("Descuento en %"));
}

// %1 sits inside parentheses in both forms.
QString discountOfLabel()
{
    return pickText(QStringLiteral("Remise (%1)"), QStringLiteral("Descuento (%1)"));
}

// Both forms end with a colon and no trailing space, so the caller supplies any gap before the
// price. French puts a space before its colon.
QString newPriceLabel()
{
    return pickText(QStringLiteral("Nouveau prix :"), QStringLiteral("Nuevo precio:"));
}

QString slotAlreadyOfferedText()
{
    return pickText(QStringLiteral("Ce créneau a déjà été proposé."),
                    QStringLiteral("Este espacio ya fue ofrecido."));
}

QString offerNotSentText()
{
    return pickText(QStringLiteral("La proposition n'a pas pu partir."),
                    QStringLiteral("No se pudo enviar la propuesta."));
}

// %1/%2 read as a fraction in both languages, so the caller must pass the two values in the same
// order for either.
QString inviteForSessionTitle()
{
    return pickText(QStringLiteral("Inviter pour la séance %1/%2"),
                    QStringLiteral("Invitar a la sesión %1/%2"));
}

// The trailing asterisk and %1 in parentheses are part of the text in both languages.
QString priceFieldLabel()
{
    return pickText(QStringLiteral("Prix (%1) *"), QStringLiteral("Precio (%1) *"));
}

QString sessionDurationLabel()
{
    return pickText(QStringLiteral("Durée de la séance"), QStringLiteral("Duración de la sesión"));
}

QString noteForClientLabel()
{
    return pickText(QStringLiteral("Note pour le client (optionnel)"),
                    QStringLiteral("Nota para el cliente (opcional)"));
}

QString noteForClientHint()
{
    return pickText(QStringLiteral("Ex : prévenez-moi si votre état a changé…"),
                    QStringLiteral("Ej: avísame si tu estado ha cambiado…"));
}

// Ends on a contracted article ("du", "del") with no date, so it opens a phrase that the caller
// completes.
QString availableFromLabel()
{
    return pickText(QStringLiteral("Disponible à partir du"),
                    QStringLiteral("Disponible a partir del"));
}

QString sendInvitationLabel()
{
    return pickText(QStringLiteral("Envoyer l'invitation"), QStringLiteral("Enviar invitación"));
}

QString immediatelyOptionalText()
{
    return pickText(QStringLiteral("Immédiatement (optionnel)"),
                    QStringLiteral("Inmediatamente (opcional)"));
}

QString enterValidPriceText()
{
    return pickText(QStringLiteral("Entrez un prix valide"),
                    QStringLiteral("Ingresa un precio válido"));
}

QString servicePriceHeading()
{
    return pickText(QStringLiteral("Prix de la prestation"), QStringLiteral("Precio del servicio"));
}

// A prefix ending with a space, so the price is appended directly. French puts a space before the
// colon.
QString savedPricePrefix()
{
    return pickText(QStringLiteral("Prix enregistré : "), QStringLiteral("Precio guardado: "));
}

// A prefix ending with a space; the value it introduces follows directly.
QString fromPricePrefix()
{
    return pickText(QStringLiteral("À partir de "), QStringLiteral("A partir de "));
}

// %1 sits inside parentheses, as in realPriceLabel.
QString enterRealPriceLabel()
{
    return pickText(QStringLiteral("Entrer le prix réel (%1)"),
                    QStringLiteral("Ingresar el precio real (%1)"));
}

QString priceNotSetText()
{
    return pickText(QStringLiteral("Prix non encore défini"),
                    QStringLiteral("Precio aún no definido"));
}

QString realPriceLabel()
{
    return pickText(QStringLiteral("Prix réel (%1)"), QStringLiteral("Precio real (%1)"));
}

QString savePriceLabel()
{
    return pickText(QStringLiteral("Enregistrer le prix"), QStringLiteral("Guardar precio"));
}

// The French literal is two adjacent pieces joined at compile time. Both forms end with ": ", so
// the minimum is appended directly after the colon.
QString priceBelowMinimumPrefix()
{
    return pickText(QStringLiteral("Le prix ne peut pas être inférieur au "
                                   "minimum : "),
                    QStringLiteral("El precio no puede ser menor al mínimo: "));
}

// Ends like priceBelowMinimumPrefix, with ": ", so the two messages take their value in the same
// way.
QString priceAboveMaximumPrefix()
{
    return pickText(QStringLiteral("Le prix ne peut pas dépasser le maximum : "),
                    QStringLiteral("El precio no puede superar el máximo: "));
}

QString confirmPriceTitle()
{
    return pickText(QStringLiteral("Confirmer le prix"), QStringLiteral("Confirmar el precio"));
}

// One %1 placeholder. The text says the price cannot change afterwards and only a discount
// remains, which ties it to the discount texts above.
QString confirmPriceText()
{
    return pickText(
        QStringLiteral("Vous êtes sur le point de fixer le prix de ce rendez-vous à %1. "
                       "Ce prix est définitif et ne pourra plus être modifié — seule une "
                       "remise restera possible."),
        QStringLiteral("Estás a punto de fijar el precio de esta cita en %1. Este precio "
                       "es definitivo y no podrá modificarse — solo quedará disponible "
                       "aplicar un descuento."));
}

QString fixPriceLabel()
{
    return pickText(QStringLiteral("Fixer définitivement"),
                    QStringLiteral("Fijar definitivamente"));
}

QString invitationSentForSessionText()
{
    return pickText(QStringLiteral("Invitation envoyée pour la séance %1"),
                    QStringLiteral("Invitación enviada para la sesión %1"));
}

// %1 is followed by a fixed plural noun ("séances", "sesiones"); the form is not chosen by count.
QString seriesFollowUpText()
{
    return pickText(QStringLiteral("Suivi de la série · %1 séances"),
                    QStringLiteral("Seguimiento de la serie · %1 sesiones"));
}

QString seriesLoadFailedText()
{
    return pickText(QStringLiteral("Impossible de charger le suivi de la série."),
                    QStringLiteral("No se pudo cargar el seguimiento de la serie."));
}

QString inviteToSessionLabel()
{
    return pickText(QStringLiteral("Inviter à la séance %1"),
                    QStringLiteral("Invitar a la sesión %1"));
}

QString clientWithoutAccountText()
{
    return pickText(QStringLiteral("Client sans compte — contacter directement"),
                    QStringLiteral("Cliente sin cuenta — contactar directamente"));
}

// A suffix that starts with a space and an em dash and ends with a period, so it goes right after
// other text.
QString awaitingBookingSuffix()
{
    return pickText(QStringLiteral(" — en attente de réservation."),
                    QStringLiteral(" — pendiente de reserva."));
}

// A prefix ending with a space, so the price is appended directly.
QString fixedPricePrefix()
{
    return pickText(QStringLiteral("Prix fixé : "), QStringLiteral("Precio fijo: "));
}

QString sessionNumberText()
{
    return pickText(QStringLiteral("Séance %1"), QStringLiteral("Sesión %1"));
}

// Lower case in both languages, so it can follow other text inside a badge.
QString currentBadge()
{
    return pickText(QStringLiteral("actuelle"), QStringLiteral("actual"));
}

QString invitationSentBadge()
{
    return pickText(QStringLiteral("invitation envoyée"), QStringLiteral("invitación enviada"));
}

// Feminine in both languages, so it agrees only with a feminine noun.
QString notScheduledText()
{
    return pickText(QStringLiteral("Non planifiée"), QStringLiteral("No programada"));
}

// A fragment that starts with ", " and ends with ". ", so it joins a preceding clause to a
// following sentence and cannot stand alone.
QString traceNotKeptText()
{
    return pickText(QStringLiteral(", mais le rendez-vous n'a pas pu en garder "
                                   "la trace. "),
                    QStringLiteral(", pero la cita no pudo guardar constancia. "));
}

// Each entry pairs a name with the address of the function of that name. No sample arguments are
// given, so texts holding %1 or %2 are read with their placeholders. Every entry keeps the default
// InBothLanguages::Differs, so a walker comparing the two languages expects each pair to differ.
// The array is a function-local static, so the returned span stays valid.
std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"notAnsweredText", &notAnsweredText},
        {"loyaltyRewardBadge", &loyaltyRewardBadge},
        {"changeRequestPendingText", &changeRequestPendingText},
        {"notSpecifiedText", &notSpecifiedText},
        {"personalNoteHeading", &personalNoteHeading},
        {"beneficiaryHeading", &beneficiaryHeading},
        {"childLabel", &childLabel},
        {"noPersonalNoteText", &noPersonalNoteText},
        {"messagingHeading", &messagingHeading},
        {"fullScreenTooltip", &fullScreenTooltip},
        {"questionnaireAnswersHeading", &questionnaireAnswersHeading},
        {"readOnlyNote", &readOnlyNote},
        {"offerSlotLabel", &offerSlotLabel},
        {"offerSlotHint", &offerSlotHint},
        {"clientNoShowLabel", &clientNoShowLabel},
        {"appointmentNotFoundTitle", &appointmentNotFoundTitle},
        {"confirmCancellationTitle", &confirmCancellationTitle},
        {"recurringCancelQuestion", &recurringCancelQuestion},
        {"cancelConfirmText", &cancelConfirmText},
        {"cancelReasonLabel", &cancelReasonLabel},
        {"cancelReasonHint", &cancelReasonHint},
        {"thisAppointmentOnlyLabel", &thisAppointmentOnlyLabel},
        {"thisAndFollowingLabel", &thisAndFollowingLabel},
        {"yesCancelLabel", &yesCancelLabel},
        {"cancelledText", &cancelledText},
        {"markedNoShowText", &markedNoShowText},
        {"noShowQuestion", &noShowQuestion},
        {"noShowConfirmText", &noShowConfirmText},
        {"mobileMoneyLabel", &mobileMoneyLabel},
        {"clientCanWriteLabel", &clientCanWriteLabel},
        {"pastNotEditableText", &pastNotEditableText},
        {"pastNotCancellableText", &pastNotCancellableText},
        {"confirmedStatus", &confirmedStatus},
        {"appointmentNoLongerExistsText", &appointmentNoLongerExistsText},
        {"refundDueText", &refundDueText},
        {"depositRefundedText", &depositRefundedText},
        {"depositOfValidatedText", &depositOfValidatedText},
        {"proofRefusedText", &proofRefusedText},
        {"awaitingProofText", &awaitingProofText},
        {"viaMeansText", &viaMeansText},
        {"refundedClientLabel", &refundedClientLabel},
        {"reasonPrefix", &reasonPrefix},
        {"awaitingNewProofText", &awaitingNewProofText},
        {"depositValidatedShortText", &depositValidatedShortText},
        {"refusalRecordedText", &refusalRecordedText},
        {"refundConfirmedText", &refundConfirmedText},
        {"applyDiscountLabel", &applyDiscountLabel},
        {"removeLabel", &removeLabel},
        {"discountHeading", &discountHeading},
        {"discountAppliedText", &discountAppliedText},
        {"removeDiscountTitle", &removeDiscountTitle},
        {"originalPriceRestoredText", &originalPriceRestoredText},
        {"discountRemovedText", &discountRemovedText},
        {"percentDiscountLabel", &percentDiscountLabel},
        {"discountOfLabel", &discountOfLabel},
        {"newPriceLabel", &newPriceLabel},
        {"slotAlreadyOfferedText", &slotAlreadyOfferedText},
        {"offerNotSentText", &offerNotSentText},
        {"inviteForSessionTitle", &inviteForSessionTitle},
        {"priceFieldLabel", &priceFieldLabel},
        {"sessionDurationLabel", &sessionDurationLabel},
        {"noteForClientLabel", &noteForClientLabel},
        {"noteForClientHint", &noteForClientHint},
        {"availableFromLabel", &availableFromLabel},
        {"sendInvitationLabel", &sendInvitationLabel},
        {"immediatelyOptionalText", &immediatelyOptionalText},
        {"enterValidPriceText", &enterValidPriceText},
        {"servicePriceHeading", &servicePriceHeading},
        {"savedPricePrefix", &savedPricePrefix},
        {"fromPricePrefix", &fromPricePrefix},
        {"enterRealPriceLabel", &enterRealPriceLabel},
        {"priceNotSetText", &priceNotSetText},
        {"realPriceLabel", &realPriceLabel},
        {"savePriceLabel", &savePriceLabel},
        {"priceBelowMinimumPrefix", &priceBelowMinimumPrefix},
        {"priceAboveMaximumPrefix", &priceAboveMaximumPrefix},
        {"confirmPriceTitle", &confirmPriceTitle},
        {"confirmPriceText", &confirmPriceText},
        {"fixPriceLabel", &fixPriceLabel},
        {"invitationSentForSessionText", &invitationSentForSessionText},
        {"seriesFollowUpText", &seriesFollowUpText},
        {"seriesLoadFailedText", &seriesLoadFailedText},
        {"inviteToSessionLabel", &inviteToSessionLabel},
        {"clientWithoutAccountText", &clientWithoutAccountText},
        {"awaitingBookingSuffix", &awaitingBookingSuffix},
        {"fixedPricePrefix", &fixedPricePrefix},
        {"sessionNumberText", &sessionNumberText},
        {"currentBadge", &currentBadge},
        {"invitationSentBadge", &invitationSentBadge},
        {"notScheduledText", &notScheduledText},
        {"traceNotKeptText", &traceNotKeptText},
    };
    // The array converts to a span sized to its entries.
    return texts;
}

} // namespace brisq::app::cardtext
