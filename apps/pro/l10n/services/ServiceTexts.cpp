/*
 * Supplies the wording of the service form and the services list, each function returning a French
 * or Spanish string through pickText, with the French text always passed first. A few words come
 * from the common texts, and weekday names and day-hour faults come from the availability texts,
 * so those screens and these stay worded alike. The problem functions turn check results into
 * messages: fieldProblemMessage for one field, draftProblemMessage for the whole draft, and
 * saveFailureMessage for a failed write, which reuses the draft message when the refusal carries
 * one. catalogueTexts gathers the functions that need no data, plus sample calls of two that take
 * an argument, into one static table.
 */
#include "apps/pro/l10n/services/ServiceTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/OpeningHours.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/catalogue/CatalogueErrors.h"
#include "shared_lib/constants/CatalogueTables.h"

#include <algorithm>

namespace brisq::app::services {

namespace {

namespace svc = shared::tables::services;

} // namespace

// Taken from the common labels rather than from a local pair, so a change to the shared word
// reaches these screens as well; the four words below work the same way.
QString requiredWord()
{
    return common::requiredLabel();
}

QString optionalWord()
{
    return common::optionalLabel();
}

QString cancelWord()
{
    return common::cancelLabel();
}

QString addWord()
{
    return common::addLabel();
}

QString saveWord()
{
    return common::saveLabel();
}

// Maps one field check result to the message shown under that field. Required reuses requiredWord,
// so the field message and the required marker read the same. The four other problems each have
// their own pair of strings.
QString fieldProblemMessage(shared::FieldProblem problem)
{
    switch (problem) {
    case shared::FieldProblem::Required:
        return requiredWord();
    case shared::FieldProblem::NotAnAmount:
        // The examples in both languages use a decimal comma and a space as the thousands
        // separator.
        return pickText(QStringLiteral("Montant invalide (ex. 12,50 ou 1 500)"),
                        QStringLiteral("Monto inválido (ej. 12,50 o 1 500)"));
    case shared::FieldProblem::NotAboveMinimum:
        return pickText(QStringLiteral("Doit être > min"), QStringLiteral("Debe ser > mín"));
    case shared::FieldProblem::PercentOutOfRange:
        // The range 1 to 100 is stated only in this text. The check that yields PercentOutOfRange
        // sets the real bounds, so if those change, this wording must change with them.
        return pickText(QStringLiteral("Entrez un pourcentage entre 1 et 100"),
                        QStringLiteral("Ingresa un porcentaje entre 1 y 100"));
    case shared::FieldProblem::DepositNotPositive:
        return pickText(QStringLiteral("Le montant de l'acompte doit être supérieur à 0"),
                        QStringLiteral("El monto del anticipo debe ser mayor que 0"));
    }
    // Reached only for a value outside the five enumerators, such as an integer cast to
    // FieldProblem; the caller then gets an empty string.
    return {};
}

// Gives the banner sentence for a check on the whole draft. Each problem has its own wording
// except DayClosesBeforeOpening. That one is handed to the availability texts, so it reads as that
// module's own week-fault message.
QString draftProblemMessage(const shared::DraftProblem &problem)
{
    switch (problem.problem) {
    case shared::ServiceProblem::FieldInvalid:
        // An empty result means no banner text. saveFailureMessage checks for FieldInvalid itself,
        // so it never calls here with that value.
        return {};
    case shared::ServiceProblem::DurationTooShort:
        // The 5-minute minimum appears only in this text; the check that raises DurationTooShort
        // sets the actual limit.
        return pickText(QStringLiteral("La durée du service doit être d'au moins 5 minutes."),
                        QStringLiteral("La duración del servicio debe ser de al menos 5 minutos."));
    case shared::ServiceProblem::DepositWithoutPaymentMeans:
        return pickText(
            QStringLiteral("Ajoutez au moins un moyen de paiement (numéro ou lien de paiement par "
                           "carte) pour demander un acompte."),
            QStringLiteral("Agrega al menos un medio de pago (número o enlace de pago con "
                           "tarjeta) para solicitar un anticipo."));
    case shared::ServiceProblem::NoWeekday:
        return pickText(QStringLiteral("Sélectionnez au moins un jour"),
                        QStringLiteral("Selecciona al menos un día"));
    case shared::ServiceProblem::DayClosesBeforeOpening: {
        // Turns the problem's weekday key into its position in shared::weekdayKeys, because
        // WeekFault names a day by index; a key third in the list gives index 2.
        const auto day =
            std::find(shared::weekdayKeys.begin(), shared::weekdayKeys.end(), problem.weekday);
        const shared::WeekFault fault{int(day - shared::weekdayKeys.begin()),
                                      shared::DayProblem::CloseNotAfterOpen};
        // Built with CloseNotAfterOpen, so the availability texts word it exactly as they would a
        // day whose closing time is not after its opening time.
        return availability::weekFaultMessage(fault);
    }
    case shared::ServiceProblem::ThresholdAbovePlaces:
        // Uses the same words as alertThresholdLabel and seatsPerSlotLabel for the two fields it
        // compares.
        return pickText(QStringLiteral("Le seuil d'alerte ne peut pas dépasser les places par "
                                       "créneau."),
                        QStringLiteral("El umbral de alerta no puede superar las plazas por "
                                       "horario."));
    }
    // Reached only for a ServiceProblem value outside the listed ones, which gives an empty
    // banner.
    return {};
}

// Chooses the banner text in three steps, and the first match wins. A ServiceRefusedError whose
// problem is not FieldInvalid is worded as that draft problem. A FieldInvalid refusal falls
// through, because draftProblemMessage would return nothing for it.
QString saveFailureMessage(const std::exception_ptr &failure)
{
    // The pointer is non-null only when the stored exception is a ServiceRefusedError, so every
    // other failure skips this block.
    if (const auto *refused = backend::detail::failureAs<shared::ServiceRefusedError>(failure)) {
        if (refused->problem().problem != shared::ServiceProblem::FieldInvalid)
            return draftProblemMessage(refused->problem());
    }
    // Any other refusal is shown as its reason turned into a sentence, without the error prefix.
    if (shared::refusalOf(failure))
        return asSentence(failureReason(failure));
    // A failure not recognised as a refusal gets the common error prefix in front of its reason.
    return common::errorPrefix() + failureReason(failure);
}

// Reads the legacy price fields of a stored service map. When storedText yields no value for the
// type, it defaults to the fixed price type.
QString servicePriceText(const QVariantMap &service)
{
    const QString type = shared::detail::storedText(service.value(svc::legacy::priceType))
                             .value_or(QString(svc::price_type::fixed));
    // Any type text other than the from and range values also counts as Fixed. For example, a
    // stored type equal to svc::price_type::range gives PriceKind::Range, while an empty or
    // misspelled type gives Fixed.
    const PriceKind kind = type == svc::price_type::from    ? PriceKind::From
                           : type == svc::price_type::range ? PriceKind::Range
                                                            : PriceKind::Fixed;
    // The app:: qualification is needed. Unqualified, the name would find this map-taking function
    // inside the services namespace and hide the overload that takes a kind and numbers. All three
    // stored numbers are passed for every kind, and app::servicePriceText picks from them.
    return app::servicePriceText(
        kind, shared::detail::storedNumber(service.value(svc::legacy::price)),
        shared::detail::storedNumber(service.value(svc::legacy::priceMin)),
        shared::detail::storedNumber(service.value(svc::legacy::priceMax)));
}

// A missing name and an empty one both give the placeholder. A name made only of spaces is not
// empty, so it is returned as stored.
QString serviceNameText(const QVariantMap &service)
{
    const QString name =
        shared::detail::storedText(service.value(svc::legacy::name)).value_or(QString());
    return name.isEmpty()
               ? pickText(QStringLiteral("Service sans nom"), QStringLiteral("Servicio sin nombre"))
               : name;
}

// Cuts the full weekday name from the availability texts to its first three characters, so a name
// like "Lundi" becomes "Lun". A name shorter than three characters is returned whole, and the
// index is passed on without any check here.
QString weekdayShortName(int index)
{
    return availability::weekdayName(index).left(3);
}

QString groupOrderTitle()
{
    return pickText(QStringLiteral("Ordre des groupes"), QStringLiteral("Orden de grupos"));
}

QString dragToReorderHint()
{
    return pickText(QStringLiteral("Glissez pour réorganiser"),
                    QStringLiteral("Arrastra para reorganizar"));
}

QString freeTextAnswerLabel()
{
    return pickText(QStringLiteral("Texte libre"), QStringLiteral("Texto libre"));
}

QString yesNoAnswerLabel()
{
    return pickText(QStringLiteral("Oui / Non"), QStringLiteral("Sí / No"));
}

QString multipleChoiceAnswerLabel()
{
    return pickText(QStringLiteral("Choix multiple"), QStringLiteral("Opción múltiple"));
}

QString addOptionLabel()
{
    return pickText(QStringLiteral("Ajouter une option"), QStringLiteral("Agregar opción"));
}

QString newQuestionTitle()
{
    return pickText(QStringLiteral("Nouvelle question"), QStringLiteral("Nueva pregunta"));
}

QString editQuestionTitle()
{
    return pickText(QStringLiteral("Modifier la question"), QStringLiteral("Modificar pregunta"));
}

QString questionFieldLabel()
{
    return pickText(QStringLiteral("Question"), QStringLiteral("Pregunta"));
}

QString answerTypeFieldLabel()
{
    return pickText(QStringLiteral("Type de réponse"), QStringLiteral("Tipo de respuesta"));
}

QString typeFieldLabel()
{
    return pickText(QStringLiteral("Type"), QStringLiteral("Tipo"));
}

QString requiredAnswerLabel()
{
    return pickText(QStringLiteral("Réponse obligatoire"), QStringLiteral("Respuesta obligatoria"));
}

QString optionsHeading()
{
    return pickText(QStringLiteral("Options"), QStringLiteral("Opciones"));
}

QString newOptionTitle()
{
    return pickText(QStringLiteral("Nouvelle option"), QStringLiteral("Nueva opción"));
}

QString optionPlaceholder()
{
    return pickText(QStringLiteral("Option"), QStringLiteral("Opción"));
}

QString alertThresholdHint()
{
    // The Spanish hint names the «Solo quedan X plazas» notice, while the French one only states
    // the rule. Both describe showing the notice when the remaining places are at or below the
    // threshold.
    return pickText(QStringLiteral("S'affiche quand il reste ce nombre de places ou moins"),
                    QStringLiteral("Se muestra «Solo quedan X plazas» cuando el número de plazas "
                                   "restantes sea igual o menor a este valor"));
}

QString alertThresholdLabel()
{
    return pickText(QStringLiteral("Seuil d'alerte"), QStringLiteral("Umbral de alerta"));
}

QString multiSessionTitle()
{
    return pickText(QStringLiteral("Service multi-séances"),
                    QStringLiteral("Servicio de múltiples sesiones"));
}

QString multiSessionHint()
{
    return pickText(QStringLiteral("Ce service nécessite plusieurs rendez-vous"),
                    QStringLiteral("Este servicio requiere varias citas"));
}

QString sessionCountLabel()
{
    return pickText(QStringLiteral("Nombre de séances"), QStringLiteral("Número de sesiones"));
}

QString sessionInviteNote()
{
    return pickText(QStringLiteral("Le pro invite le client après chaque séance"),
                    QStringLiteral("El pro invita al cliente después de cada sesión"));
}

QString limitQuantityTitle()
{
    return pickText(QStringLiteral("Limiter la quantité"), QStringLiteral("Limitar cantidad"));
}

QString limitQuantityHint()
{
    return pickText(QStringLiteral("Ex. : flash tattoo réservable une seule fois"),
                    QStringLiteral("Ej.: flash tattoo reservable una sola vez"));
}

QString maxBookingsLabel()
{
    return pickText(QStringLiteral("Nombre maximum de réservations"),
                    QStringLiteral("Número máximo de reservas"));
}

QString showRemainingTitle()
{
    // The X is literal text in both languages, not a placeholder that is filled with a count here.
    return pickText(QStringLiteral("Afficher « Plus que X disponible(s) »"),
                    QStringLiteral("Mostrar «Solo quedan X»"));
}

QString showRemainingHint()
{
    return pickText(QStringLiteral("Avertit le client quand il reste peu de places"),
                    QStringLiteral("Avisa al cliente cuando quedan pocas plazas"));
}

QString groupAppointmentTitle()
{
    return pickText(QStringLiteral("RDV collectif"), QStringLiteral("Cita colectiva"));
}

QString groupAppointmentHint()
{
    return pickText(QStringLiteral("Plusieurs clients sur un même créneau (ex. cours de yoga)"),
                    QStringLiteral("Varios clientes en un mismo horario (ej.: clase de yoga)"));
}

QString seatsPerSlotLabel()
{
    return pickText(QStringLiteral("Places par créneau"), QStringLiteral("Plazas por horario"));
}

QString seatsPerSlotHint()
{
    return pickText(QStringLiteral("Capacité par défaut de chaque créneau"),
                    QStringLiteral("Capacidad por defecto de cada horario"));
}

QString specificCapacitiesHeading()
{
    return pickText(QStringLiteral("Capacités spécifiques"),
                    QStringLiteral("Capacidades específicas"));
}

QString specificCapacitiesHint()
{
    return pickText(
        QStringLiteral("Définir une capacité différente pour certaines heures (optionnel)"),
        QStringLiteral("Definir una capacidad distinta para ciertas horas (opcional)"));
}

QString addHourLabel()
{
    return pickText(QStringLiteral("Ajouter une heure"), QStringLiteral("Agregar una hora"));
}

QString depositRequiredTitle()
{
    return pickText(QStringLiteral("Acompte requis"), QStringLiteral("Depósito requerido"));
}

QString depositAmountPrefix()
{
    // Ends in an unclosed parenthesis, so it reads correctly only with more text appended after
    // it.
    return pickText(QStringLiteral("Montant de l'acompte ("),
                    QStringLiteral("Monto del depósito ("));
}

QString proofDeadlineHeading()
{
    return pickText(QStringLiteral("Délai limite pour envoyer le justificatif"),
                    QStringLiteral("Plazo límite para enviar el comprobante"));
}

QString deadlineValueLabel()
{
    return pickText(QStringLiteral("Valeur"), QStringLiteral("Valor"));
}

QString deadlineUnitLabel()
{
    return pickText(QStringLiteral("Unité"), QStringLiteral("Unidad"));
}

QString hoursUnitLabel()
{
    // The "(s)" forms let one label serve any count, so no plural has to be chosen from a number;
    // the day and week units below do the same.
    return pickText(QStringLiteral("Heure(s)"), QStringLiteral("Hora(s)"));
}

QString daysUnitLabel()
{
    return pickText(QStringLiteral("Jour(s)"), QStringLiteral("Día(s)"));
}

QString weeksUnitLabel()
{
    return pickText(QStringLiteral("Semaine(s)"), QStringLiteral("Semana(s)"));
}

QString refundableDepositTitle()
{
    return pickText(QStringLiteral("Acompte remboursable"),
                    QStringLiteral("Depósito reembolsable"));
}

QString acceptCardTitle()
{
    return pickText(QStringLiteral("Accepter le paiement par carte"),
                    QStringLiteral("Aceptar pago con tarjeta"));
}

QString externalPaymentLinkHint()
{
    return pickText(QStringLiteral("Lien de paiement externe (Stripe, PayPal…)"),
                    QStringLiteral("Enlace de pago externo (Stripe, PayPal…)"));
}

QString paymentLinkLabel()
{
    return pickText(QStringLiteral("Lien de paiement"), QStringLiteral("Enlace de pago"));
}

QString totalDurationPrefix()
{
    // Keeps a trailing space after the colon. French also puts a space before the colon, Spanish
    // does not.
    return pickText(QStringLiteral("Durée totale dans l'agenda : "),
                    QStringLiteral("Duración total en agenda: "));
}

QString notDefinedText()
{
    return pickText(QStringLiteral("Non définie"), QStringLiteral("No definida"));
}

QString clientSendsProofNote()
{
    return pickText(QStringLiteral("Le client devra envoyer un justificatif de paiement"),
                    QStringLiteral("El cliente deberá enviar un comprobante de pago"));
}

QString ownerOrCollaboratorOnlyNote()
{
    return pickText(QStringLiteral("Modifiable par le propriétaire ou collaborateur uniquement"),
                    QStringLiteral("Solo modificable por propietario o colaborador"));
}

QString percentagePrefix()
{
    // Same colon spacing as totalDurationPrefix: " : " in French, ": " in Spanish.
    return pickText(QStringLiteral("Pourcentage : "), QStringLiteral("Porcentaje: "));
}

QString refundedOnCancelNote()
{
    return pickText(QStringLiteral("Remboursé au client s'il annule son rendez-vous"),
                    QStringLiteral("Reembolsado al cliente si cancela su cita"));
}

QString keptOnCancelNote()
{
    return pickText(QStringLiteral("Conservé si le client annule (non remboursable)"),
                    QStringLiteral("Se conserva si el cliente cancela (no reembolsable)"));
}

QString serviceNameFieldLabel()
{
    // The asterisk that marks a required field is part of the label text itself.
    return pickText(QStringLiteral("Nom du service *"), QStringLiteral("Nombre del servicio *"));
}

QString pricingTypeLabel()
{
    return pickText(QStringLiteral("Type de tarification"), QStringLiteral("Tipo de precio"));
}

// Labels for the three price kinds that servicePriceText tells apart: fixed, from and range.
QString fixedPriceLabel()
{
    return pickText(QStringLiteral("Fixe"), QStringLiteral("Fijo"));
}

QString fromPriceLabel()
{
    return pickText(QStringLiteral("À partir de"), QStringLiteral("Desde"));
}

QString priceRangeLabel()
{
    // The ellipses are literal characters, not placeholders filled in later.
    return pickText(QStringLiteral("Entre … et …"), QStringLiteral("Entre … y …"));
}

QString exactPriceLaterNote()
{
    return pickText(QStringLiteral("Le prix exact sera défini après le rendez-vous."),
                    QStringLiteral("El precio exacto se definirá después de la cita."));
}

QString depositOnMaximumNote()
{
    return pickText(
        QStringLiteral("L'acompte (si activé) sera calculé sur le prix maximum."),
        QStringLiteral("El depósito (si está activo) se calculará sobre el precio máximo."));
}

QString descriptionFieldLabel()
{
    return pickText(QStringLiteral("Description"), QStringLiteral("Descripción"));
}

QString groupFieldLabel()
{
    return pickText(QStringLiteral("Groupe (optionnel)"), QStringLiteral("Grupo (opcional)"));
}

QString groupFieldHint()
{
    return pickText(QStringLiteral("ex: Coiffure, Soins, Couleur…"),
                    QStringLiteral("Ej: Cabello, Cuidados, Color…"));
}

QString confirmationMessageLabel()
{
    return pickText(QStringLiteral("Message de confirmation / instructions"),
                    QStringLiteral("Mensaje de confirmación / instrucciones"));
}

QString questionnaireTitle()
{
    return pickText(QStringLiteral("Questionnaire avant réservation"),
                    QStringLiteral("Cuestionario previo a la reserva"));
}

QString questionnaireHint()
{
    return pickText(QStringLiteral("Le client devra répondre avant de valider"),
                    QStringLiteral("El cliente deberá responder antes de confirmar"));
}

QString questionnaireQuestionsHeading()
{
    return pickText(QStringLiteral("Questions du questionnaire"),
                    QStringLiteral("Preguntas del cuestionario"));
}

QString addQuestionLabel()
{
    return pickText(QStringLiteral("Ajouter une question"), QStringLiteral("Agregar pregunta"));
}

QString serviceDurationHeading()
{
    return pickText(QStringLiteral("Durée du service"), QStringLiteral("Duración del servicio"));
}

QString hoursFieldLabel()
{
    return pickText(QStringLiteral("Heures"), QStringLiteral("Horas"));
}

QString minutesFieldLabel()
{
    return pickText(QStringLiteral("Minutes"), QStringLiteral("Minutos"));
}

QString bufferTimeTitle()
{
    return pickText(QStringLiteral("Activer le temps de battement"),
                    QStringLiteral("Activar tiempo intermedio"));
}

QString bufferTimeHint()
{
    return pickText(QStringLiteral("Temps de préparation entre deux rendez-vous"),
                    QStringLiteral("Tiempo de preparación entre citas"));
}

QString bufferDurationLabel()
{
    return pickText(QStringLiteral("Durée du battement"), QStringLiteral("Duración del intermedio"));
}

QString someDaysOnlyTitle()
{
    return pickText(QStringLiteral("Disponible certains jours uniquement"),
                    QStringLiteral("Disponible solo ciertos días"));
}

QString someDaysOnlyHint()
{
    return pickText(QStringLiteral("Le service n'est proposé que les jours sélectionnés"),
                    QStringLiteral("El servicio solo se ofrece los días seleccionados"));
}

QString selectOneDayText()
{
    return pickText(QStringLiteral("Sélectionnez au moins un jour"),
                    QStringLiteral("Selecciona al menos un día"));
}

QString promotionTitle()
{
    return pickText(QStringLiteral("Activer une promotion"),
                    QStringLiteral("Activar una promoción"));
}

QString promotionHint()
{
    return pickText(QStringLiteral("Réduction temporaire sur ce service"),
                    QStringLiteral("Descuento temporal en este servicio"));
}

QString promotionTitleLabel()
{
    return pickText(QStringLiteral("Titre de la promotion"),
                    QStringLiteral("Título de la promoción"));
}

QString promotionDescriptionLabel()
{
    return pickText(QStringLiteral("Description de la promotion"),
                    QStringLiteral("Descripción de la promoción"));
}

QString promotionPercentLabel()
{
    return pickText(QStringLiteral("Pourcentage de réduction (%)"),
                    QStringLiteral("Porcentaje de descuento (%)"));
}

QString untitledQuestionText()
{
    return pickText(QStringLiteral("Question sans texte"), QStringLiteral("Pregunta sin texto"));
}

QString organisationHoursText()
{
    return pickText(QStringLiteral("Horaires généraux de l'organisation"),
                    QStringLiteral("Horarios generales del negocio"));
}

QString saveServiceLabel()
{
    return pickText(QStringLiteral("Enregistrer le service"), QStringLiteral("Guardar servicio"));
}

QString editServiceTitle()
{
    return pickText(QStringLiteral("Modifier le service"), QStringLiteral("Modificar servicio"));
}

QString salonServiceReadOnlyText()
{
    return pickText(QStringLiteral("Ce service est celui du salon : seul le propriétaire peut "
                                   "le modifier."),
                    QStringLiteral("Este servicio es del negocio: solo el propietario puede "
                                   "modificarlo."));
}

QString reorderGroupsLabel()
{
    return pickText(QStringLiteral("Réorganiser les groupes"),
                    QStringLiteral("Reorganizar los grupos"));
}

QString orderSaveFailedText()
{
    return pickText(QStringLiteral("Erreur lors de la sauvegarde de l'ordre"),
                    QStringLiteral("Error al guardar el orden"));
}

QString deleteServiceQuestion()
{
    return pickText(QStringLiteral("Supprimer le service ?"),
                    QStringLiteral("¿Eliminar servicio?"));
}

QString serviceDeletedText()
{
    return pickText(QStringLiteral("Service supprimé"), QStringLiteral("Servicio eliminado"));
}

// Builds one static table of name and function pairs the first time it is called. The span it
// returns points into that table, so it stays valid for the rest of the run. Entries store the
// functions, not their strings, so each text is produced only when the catalogue calls it.
std::span<const CatalogueText> catalogueTexts()
{
    // Functions that take an argument are wrapped in captureless lambdas with a sample value:
    // weekday index 3 for weekdayShortName, and one entry per FieldProblem so every field message
    // can be read. Each such entry's name repeats the sample argument in parentheses. Texts built
    // from runtime data, such as saveFailureMessage, servicePriceText or draftProblemMessage, have
    // no entry.
    static const CatalogueText texts[] = {
        {"requiredWord", &requiredWord},
        {"optionalWord", &optionalWord},
        {"cancelWord", &cancelWord},
        {"addWord", &addWord},
        {"saveWord", &saveWord},
        {"weekdayShortName", [] { return weekdayShortName(3); }},
        {"fieldProblemMessage(Required)",
         [] { return fieldProblemMessage(shared::FieldProblem::Required); }},
        {"fieldProblemMessage(NotAnAmount)",
         [] { return fieldProblemMessage(shared::FieldProblem::NotAnAmount); }},
        {"fieldProblemMessage(NotAboveMinimum)",
         [] { return fieldProblemMessage(shared::FieldProblem::NotAboveMinimum); }},
        {"fieldProblemMessage(PercentOutOfRange)",
         [] { return fieldProblemMessage(shared::FieldProblem::PercentOutOfRange); }},
        {"fieldProblemMessage(DepositNotPositive)",
         [] { return fieldProblemMessage(shared::FieldProblem::DepositNotPositive); }},
        {"groupOrderTitle", &groupOrderTitle},
        {"dragToReorderHint", &dragToReorderHint},
        {"freeTextAnswerLabel", &freeTextAnswerLabel},
        {"yesNoAnswerLabel", &yesNoAnswerLabel},
        {"multipleChoiceAnswerLabel", &multipleChoiceAnswerLabel},
        {"addOptionLabel", &addOptionLabel},
        {"newQuestionTitle", &newQuestionTitle},
        {"editQuestionTitle", &editQuestionTitle},
        {"questionFieldLabel", &questionFieldLabel},
        {"answerTypeFieldLabel", &answerTypeFieldLabel},
        {"typeFieldLabel", &typeFieldLabel},
        {"requiredAnswerLabel", &requiredAnswerLabel},
        {"optionsHeading", &optionsHeading},
        {"newOptionTitle", &newOptionTitle},
        {"optionPlaceholder", &optionPlaceholder},
        {"alertThresholdHint", &alertThresholdHint},
        {"alertThresholdLabel", &alertThresholdLabel},
        {"multiSessionTitle", &multiSessionTitle},
        {"multiSessionHint", &multiSessionHint},
        {"sessionCountLabel", &sessionCountLabel},
        {"sessionInviteNote", &sessionInviteNote},
        {"limitQuantityTitle", &limitQuantityTitle},
        {"limitQuantityHint", &limitQuantityHint},
        {"maxBookingsLabel", &maxBookingsLabel},
        {"showRemainingTitle", &showRemainingTitle},
        {"showRemainingHint", &showRemainingHint},
        {"groupAppointmentTitle", &groupAppointmentTitle},
        {"groupAppointmentHint", &groupAppointmentHint},
        {"seatsPerSlotLabel", &seatsPerSlotLabel},
        {"seatsPerSlotHint", &seatsPerSlotHint},
        {"specificCapacitiesHeading", &specificCapacitiesHeading},
        {"specificCapacitiesHint", &specificCapacitiesHint},
        {"addHourLabel", &addHourLabel},
        {"depositRequiredTitle", &depositRequiredTitle},
        {"depositAmountPrefix", &depositAmountPrefix},
        {"proofDeadlineHeading", &proofDeadlineHeading},
        {"deadlineValueLabel", &deadlineValueLabel},
        {"deadlineUnitLabel", &deadlineUnitLabel},
        {"hoursUnitLabel", &hoursUnitLabel},
        {"daysUnitLabel", &daysUnitLabel},
        {"weeksUnitLabel", &weeksUnitLabel},
        {"refundableDepositTitle", &refundableDepositTitle},
        {"acceptCardTitle", &acceptCardTitle},
        {"externalPaymentLinkHint", &externalPaymentLinkHint},
        {"paymentLinkLabel", &paymentLinkLabel},
        {"totalDurationPrefix", &totalDurationPrefix},
        {"notDefinedText", &notDefinedText},
        {"clientSendsProofNote", &clientSendsProofNote},
        {"ownerOrCollaboratorOnlyNote", &ownerOrCollaboratorOnlyNote},
        {"percentagePrefix", &percentagePrefix},
        {"refundedOnCancelNote", &refundedOnCancelNote},
        {"keptOnCancelNote", &keptOnCancelNote},
        {"serviceNameFieldLabel", &serviceNameFieldLabel},
        {"pricingTypeLabel", &pricingTypeLabel},
        {"fixedPriceLabel", &fixedPriceLabel},
        {"fromPriceLabel", &fromPriceLabel},
        {"priceRangeLabel", &priceRangeLabel},
        {"exactPriceLaterNote", &exactPriceLaterNote},
        {"depositOnMaximumNote", &depositOnMaximumNote},
        {"descriptionFieldLabel", &descriptionFieldLabel},
        {"groupFieldLabel", &groupFieldLabel},
        {"groupFieldHint", &groupFieldHint},
        {"confirmationMessageLabel", &confirmationMessageLabel},
        {"questionnaireTitle", &questionnaireTitle},
        {"questionnaireHint", &questionnaireHint},
        {"questionnaireQuestionsHeading", &questionnaireQuestionsHeading},
        {"addQuestionLabel", &addQuestionLabel},
        {"serviceDurationHeading", &serviceDurationHeading},
        {"hoursFieldLabel", &hoursFieldLabel},
        {"minutesFieldLabel", &minutesFieldLabel},
        {"bufferTimeTitle", &bufferTimeTitle},
        {"bufferTimeHint", &bufferTimeHint},
        {"bufferDurationLabel", &bufferDurationLabel},
        {"someDaysOnlyTitle", &someDaysOnlyTitle},
        {"someDaysOnlyHint", &someDaysOnlyHint},
        {"selectOneDayText", &selectOneDayText},
        {"promotionTitle", &promotionTitle},
        {"promotionHint", &promotionHint},
        {"promotionTitleLabel", &promotionTitleLabel},
        {"promotionDescriptionLabel", &promotionDescriptionLabel},
        {"promotionPercentLabel", &promotionPercentLabel},
        {"untitledQuestionText", &untitledQuestionText},
        {"organisationHoursText", &organisationHoursText},
        {"saveServiceLabel", &saveServiceLabel},
        {"editServiceTitle", &editServiceTitle},
        {"salonServiceReadOnlyText", &salonServiceReadOnlyText},
        {"reorderGroupsLabel", &reorderGroupsLabel},
        {"orderSaveFailedText", &orderSaveFailedText},
        {"deleteServiceQuestion", &deleteServiceQuestion},
        {"serviceDeletedText", &serviceDeletedText},
    };
    // The array converts to a span over all of its entries. A new text function appears in the
    // catalogue only once an entry for it is added to the table above.
    return texts;
}

} // namespace brisq::app::services
