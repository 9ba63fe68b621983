/*
 * Supplies the French and Spanish wording of the add-appointment and edit-appointment sheets,
 * grouped in addTexts and editTexts. Most functions return pickText's choice. Others build a line
 * from parts: a service name with its price from servicePriceText, a session count, or a number
 * followed by a form that the local plural helper chooses. Several texts reuse common:: wording,
 * and editTexts reuses some addTexts wording, so changing a shared text changes both sheets.
 * catalogueTexts lists the texts and calls those that take arguments through capture-less lambdas
 * with sample values.
 */
#include "apps/pro/l10n/appointment_sheet/AppointmentSheetTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/Plural.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/TableConventions.h"

namespace brisq::app::appointment_sheet {

namespace {

// The form of a count by the plural rule of the language in force.
QString plural(double count, const char *frOne, const char *frOther, const char *esOne,
               const char *esOther)
{
    // Asks pickText for a language code rather than a text, so language is "fr" or "es" and always
    // agrees with the texts pickText picks elsewhere.
    const QString language = pickText(QStringLiteral("fr"), QStringLiteral("es"));
    // Only One versus everything else matters here; any other category pluralCategory reports
    // takes the "other" form.
    const bool one = pluralCategory(language, count) == PluralCategory::One;
    // Any language other than "fr" takes the Spanish forms, which are decoded as UTF-8 so accented
    // text survives. For example, count 3 with the " heure"/" heures" pair gives " heures" when
    // pluralCategory does not report One.
    return language == QLatin1String("fr") ? QString::fromUtf8(one ? frOne : frOther)
                                           : QString::fromUtf8(one ? esOne : esOther);
}

QString priceText(const shared::ServiceOffer &s)
{
    // From is tested before Range, so an offer for which both report true is shown as From. Fixed
    // applies only when neither does.
    const PriceKind kind = s.pricedFrom()    ? PriceKind::From
                           : s.pricedRange() ? PriceKind::Range
                                             : PriceKind::Fixed;
    // All three price fields are passed whatever the kind, and servicePriceText decides which ones
    // it uses.
    return servicePriceText(kind, s.price, s.priceMin, s.priceMax);
}

} // namespace

namespace addTexts {

QString title()
{
    return pickText(QStringLiteral("Ajouter un rendez-vous"), QStringLiteral("Agregar cita"));
}
QString dayLine(const QDate &day)
{
    // The pattern puts the weekday name first, then the day, the month name and the year.
    QString text = AppLocalizationsX::formatDate(day, QStringLiteral("EEEE d MMMM y"));
    // The guard keeps text[0] off an empty string. Only the first character is raised, so a
    // weekday that formatDate returns in lower case starts the line with a capital and the rest is
    // unchanged.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
QString clientLabel()
{
    return pickText(QStringLiteral("Nom du client"), QStringLiteral("Nombre del cliente"));
}
QString clientHint()
{
    return pickText(QStringLiteral("Nom, ou numéro complet dicté par le client"),
                    QStringLiteral("Nombre, o número completo que te dicte el cliente"));
}
QString clientLinked()
{
    return pickText(QStringLiteral("Client lié — fidélité sera mise à jour"),
                    QStringLiteral("Cliente vinculado — fidelidad se actualizará"));
}
// Delegates to the shared common wording, so changing it there changes this label wherever it is
// used.
QString required()
{
    return common::requiredLabel();
}
QString serviceLabel()
{
    return common::serviceLabel();
}
QString fullMark()
{
    // The leading space and the parentheses are added outside pickText, so both languages get the
    // same " (…)" around the word.
    return QStringLiteral(" (") + pickText(QStringLiteral("Complet"), QStringLiteral("Completo")) +
           QStringLiteral(")");
}

QString serviceEntry(const shared::ServiceOffer &service)
{
    // The name comes first and the em dash is fixed text. For example, name "Coupe" gives "Coupe —
    // " followed by whatever servicePriceText returns.
    QString entry = service.name + QStringLiteral(" — ") + priceText(service);
    // The mark is added only when isFull() reports true, giving "name — price (Complet)" in
    // French.
    if (service.isFull())
        entry += fullMark();
    return entry;
}

QString session(const shared::SessionInfo &info)
{
    // For example, sessionNumber 2 and totalSessions 5 give sessionPrefix followed by "2/5". No
    // space is inserted, so any gap must come from sessionPrefix itself.
    QString text = common::sessionPrefix() + QString::number(info.sessionNumber) +
                   QLatin1Char('/') + QString::number(info.totalSessions);
    // The price part is added only when the optional holds a value; it is formatted by
    // formatAmount and placed after " · ".
    if (info.price)
        text += QStringLiteral(" · ") + AppLocalizationsX::formatAmount(*info.price);
    return text;
}

QString timeLabel()
{
    return common::hourLabel();
}
QString chooseTime()
{
    return pickText(QStringLiteral("Choisir l'heure"), QStringLiteral("Elegir hora"));
}
QString notesLabel()
{
    return pickText(QStringLiteral("Notes"), QStringLiteral("Notas"));
}
QString inviteSwitch()
{
    return pickText(QStringLiteral("Le client doit confirmer"),
                    QStringLiteral("El cliente debe confirmar"));
}
QString tooCloseToInvite()
{
    return pickText(
        QStringLiteral(
            "Le rendez-vous est trop proche pour inviter : le client n'aurait pas le temps de "
            "répondre. Enregistrez-le sans invitation, ou choisissez une heure plus lointaine."),
        QStringLiteral("La cita es demasiado próxima para invitar: el cliente no tendría tiempo de "
                       "responder. Guárdala sin invitación, o elige una hora más lejana."));
}
QString slotHeldUntilAnswer()
{
    return pickText(
        QStringLiteral(
            "Le créneau est bloqué jusqu’à sa réponse. Sans réponse dans le délai, il est libéré."),
        QStringLiteral(
            "El horario queda bloqueado hasta su respuesta. Sin respuesta a tiempo, se libera."));
}
QString responseWindowLabel()
{
    return pickText(QStringLiteral("Délai de réponse"), QStringLiteral("Plazo para responder"));
}
QString responseWindowEntry(int hours)
{
    // For example, 3 gives "3 heures" or "3 horas" when 3 is not One. The forms start with a
    // space, so the number and the unit stay apart.
    return QString::number(hours) + plural(hours, " heure", " heures", " hora", " horas");
}
QString seriesSwitch()
{
    return pickText(QStringLiteral("Rendez-vous récurrent"), QStringLiteral("Cita recurrente"));
}
QString frequencyLabel()
{
    return pickText(QStringLiteral("Fréquence"), QStringLiteral("Frecuencia"));
}
QString frequencyEntry(shared::SeriesFrequency frequency)
{
    // Monthly breaks out of the switch and shares the final return with any value outside the
    // three enumerators, so such a value reads as monthly.
    switch (frequency) {
    case shared::SeriesFrequency::Weekly:
        return pickText(QStringLiteral("Hebdo"), QStringLiteral("Semanal"));
    case shared::SeriesFrequency::Biweekly:
        return pickText(QStringLiteral("Bihebdo"), QStringLiteral("Quincenal"));
    case shared::SeriesFrequency::Monthly:
        break;
    }
    return pickText(QStringLiteral("Mensuel"), QStringLiteral("Mensual"));
}
QString occurrencesLabel()
{
    return pickText(QStringLiteral("Occurrences"), QStringLiteral("Ocurrencias"));
}
QString occurrencesEntry(int count)
{
    // French uses "fois" for both forms, while Spanish switches between "vez" and "veces".
    return QString::number(count) + plural(count, " fois", " fois", " vez", " veces");
}

QString seriesSummary(int count, shared::SeriesFrequency frequency)
{
    // unit stays empty if the frequency matches none of the cases, and the line then ends after
    // "par " or "cada ".
    QString unit;
    switch (frequency) {
    case shared::SeriesFrequency::Weekly:
        unit = pickText(QStringLiteral("semaine"), QStringLiteral("semana"));
        break;
    case shared::SeriesFrequency::Biweekly:
        unit = pickText(QStringLiteral("2 semaines"), QStringLiteral("2 semanas"));
        break;
    case shared::SeriesFrequency::Monthly:
        unit = pickText(QStringLiteral("mois"), QStringLiteral("mes"));
        break;
    }
    // For example, 3 weekly in French gives "→ 3 RDV créés, 1 par semaine" when 3 is not One.
    // Biweekly puts "2 semaines" after "par", so the count of weeks lives in unit, not in the
    // plural form.
    return QStringLiteral("→ ") + QString::number(count) +
           plural(count, " RDV créé, 1 par ", " RDV créés, 1 par ", " cita creada, 1 cada ",
                  " citas creadas, 1 cada ") +
           unit;
}

QString save()
{
    return pickText(QStringLiteral("Enregistrer le rendez-vous"), QStringLiteral("Guardar cita"));
}
QString addServiceHint()
{
    // %1 takes profileLabel and %2 takes newServiceLabel in both languages. French keeps spaces
    // inside « », Spanish does not.
    return pickText(QStringLiteral("Ajoutez-en un dans %1 avec le bouton « %2 »."),
                    QStringLiteral("Agrega uno en %1 con el botón «%2»."))
        .arg(common::profileLabel(), common::newServiceLabel());
}
QString chooseServiceAndTime()
{
    return pickText(QStringLiteral("Sélectionnez un service et une heure"),
                    QStringLiteral("Selecciona un servicio y una hora"));
}
QString serviceFull()
{
    return pickText(QStringLiteral("Ce service est complet et ne peut plus être réservé."),
                    QStringLiteral("Este servicio está completo y ya no puede ser reservado."));
}
QString overlap()
{
    return pickText(QStringLiteral("Ce créneau chevauche un rendez-vous déjà confirmé."),
                    QStringLiteral("Este horario se superpone con una cita ya confirmada."));
}
QString pastTitle()
{
    return pickText(QStringLiteral("Rendez-vous dans le passé"),
                    QStringLiteral("Cita en el pasado"));
}
QString pastMessage()
{
    return pickText(
        QStringLiteral(
            "Cette date est déjà passée. Créez ce rendez-vous uniquement pour consigner une "
            "prestation déjà réalisée (suivi de vos statistiques). Continuer ?"),
        QStringLiteral(
            "Esta fecha ya pasó. Crea esta cita solo para registrar un servicio ya realizado "
            "(seguimiento de tus estadísticas). ¿Continuar?"));
}
QString pastCancel()
{
    return common::cancelLabel();
}
QString pastConfirm()
{
    return pickText(QStringLiteral("Créer quand même"), QStringLiteral("Crear de todos modos"));
}
QString seriesCreated(int count)
{
    // The ✅ is part of each plural form, so it follows whichever form is chosen.
    return QString::number(count) +
           plural(count, " rendez-vous récurrent créé ✅", " rendez-vous récurrents créés ✅",
                  " cita recurrente creada ✅", " citas recurrentes creadas ✅");
}
QString addedLinked()
{
    return pickText(QStringLiteral("Rendez-vous ajouté ✅ (fidélité mise à jour)"),
                    QStringLiteral("Cita agregada ✅ (fidelidad actualizada)"));
}
QString added()
{
    return pickText(QStringLiteral("Rendez-vous ajouté avec succès ✅"),
                    QStringLiteral("Cita agregada con éxito ✅"));
}
QString failure(const QString &reason)
{
    // The separator is ": " in both languages, with no French space before the colon, unlike the
    // pickText-built error prefixes in editTexts.
    return common::errorTitle() + QStringLiteral(": ") + reason;
}

} // namespace addTexts

namespace editTexts {

QString title()
{
    return pickText(QStringLiteral("Modifier le rendez-vous"), QStringLiteral("Modificar la cita"));
}
QString close()
{
    return common::closeLabel();
}
QString requestSent()
{
    return pickText(QStringLiteral("Demande envoyée — le client a été notifié."),
                    QStringLiteral("Solicitud enviada — el cliente fue notificado."));
}
QString requestSentStatus()
{
    // Built from three picks joined by straight double quotes, so the quoted status word is chosen
    // separately from the sentence around it. All three picks read the language in force at the
    // call, so they agree.
    return pickText(QStringLiteral("Le rendez-vous affiche "), QStringLiteral("La cita muestra ")) +
           QLatin1Char('"') + pickText(QStringLiteral("En attente"), QStringLiteral("En espera")) +
           QLatin1Char('"') +
           pickText(QStringLiteral(" jusqu'à sa réponse."), QStringLiteral(" hasta su respuesta."));
}
QString requestPendingNotice()
{
    return pickText(
        QStringLiteral("Une demande de modification est déjà en attente de réponse du client."),
        QStringLiteral("Ya hay una solicitud de modificación pendiente de respuesta del cliente."));
}
QString requestExplained()
{
    return pickText(
        QStringLiteral(
            "Changer la date, l'heure ou le service enverra une demande au client. Les notes "
            "sont enregistrées immédiatement."),
        QStringLiteral(
            "Cambiar la fecha, hora o servicio enviará una solicitud al cliente. Las notas se "
            "guardan inmediatamente."));
}
QString othersNotesOnly()
{
    return pickText(
        QStringLiteral(
            "Seules les notes peuvent être modifiées sur les rendez-vous des autres employés."),
        QStringLiteral("Solo se pueden modificar las notas en las citas de otros empleados."));
}
QString clientLabel()
{
    // Reuses the addTexts wording, so both sheets label the client field alike; changing it in
    // addTexts changes both.
    return addTexts::clientLabel();
}
QString serviceLabel()
{
    return addTexts::serviceLabel();
}
QString durationLabel()
{
    return pickText(QStringLiteral("Durée (min)"), QStringLiteral("Duración (min)"));
}
QString durationFieldLabel()
{
    return pickText(QStringLiteral("Durée"), QStringLiteral("Duración"));
}
QString minutes(int count)
{
    // " min" is the same in both languages, which is why the catalogue marks this entry
    // InBothLanguages::Same.
    return QString::number(count) + QStringLiteral(" min");
}
QString dateLabel()
{
    return pickText(QStringLiteral("Date"), QStringLiteral("Fecha"));
}
QString startLabel()
{
    return pickText(QStringLiteral("Heure de début"), QStringLiteral("Hora de inicio"));
}
QString noteLabel()
{
    return pickText(QStringLiteral("Note personnelle"), QStringLiteral("Nota personal"));
}
QString noteHint()
{
    return pickText(QStringLiteral("Note interne..."), QStringLiteral("Nota interna..."));
}
QString cancel()
{
    return common::cancelLabel();
}
QString save()
{
    return common::saveLabel();
}
QString sendRequest()
{
    return pickText(QStringLiteral("Envoyer la demande"), QStringLiteral("Enviar solicitud"));
}
QString withdraw()
{
    return pickText(QStringLiteral("Retirer la demande"), QStringLiteral("Retirar la solicitud"));
}
QString notOwnAppointment()
{
    return pickText(QStringLiteral("Vous ne pouvez modifier que vos propres rendez-vous"),
                    QStringLiteral("Solo puedes modificar tus propias citas"));
}
QString slotTaken()
{
    return pickText(QStringLiteral("Ce créneau est déjà occupé par un autre rendez-vous de cet "
                                   "employé"),
                    QStringLiteral("Este horario ya está ocupado por otra cita de este empleado"));
}
QString requestAlreadyPending()
{
    return pickText(QStringLiteral("Une demande est déjà en attente de réponse du client"),
                    QStringLiteral("Ya hay una solicitud pendiente de respuesta del cliente"));
}
QString saveFailed(const QString &reason)
{
    // The prefix ends with a space after the colon, and reason is appended as given. French adds a
    // space before the colon; sendFailed and withdrawFailed follow the same pattern.
    return pickText(QStringLiteral("Erreur lors de la sauvegarde : "),
                    QStringLiteral("Error al guardar: ")) +
           reason;
}
QString sendFailed(const QString &reason)
{
    return pickText(QStringLiteral("Erreur lors de l'envoi : "),
                    QStringLiteral("Error al enviar: ")) +
           reason;
}
QString withdrawFailed(const QString &reason)
{
    return pickText(QStringLiteral("Erreur lors de l'annulation : "),
                    QStringLiteral("Error al cancelar: ")) +
           reason;
}
QString noteUnreadable()
{
    return pickText(
        QStringLiteral(
            "La note personnelle n'a pas pu être lue : elle reste telle quelle tant que vous "
            "n'en écrivez pas une autre."),
        QStringLiteral(
            "No se pudo leer la nota personal: queda como está mientras no escribas otra."));
}
QString unknownClient()
{
    // Delegates to common::unknownLabel, so it matches the unknown label used elsewhere.
    return common::unknownLabel();
}

} // namespace editTexts

std::span<const CatalogueText> catalogueTexts()
{
    // Capture-less lambdas convert to the plain function pointer that CatalogueText holds, so
    // texts that take arguments can be listed with fixed samples: a date, the count 3 and a short
    // reason string. editTexts::minutes is the only entry marked Same, since its output has no
    // language-specific words. frequencyEntry gets one entry per enumerator, named with it in
    // parentheses, so each branch of its switch is read.
    static const CatalogueText texts[] = {
        {"addTexts::title", &addTexts::title},
        {"addTexts::dayLine", [] { return addTexts::dayLine(QDate(2026, 3, 14)); }},
        {"addTexts::clientLabel", &addTexts::clientLabel},
        {"addTexts::clientHint", &addTexts::clientHint},
        {"addTexts::clientLinked", &addTexts::clientLinked},
        {"addTexts::required", &addTexts::required},
        {"addTexts::serviceLabel", &addTexts::serviceLabel},
        {"addTexts::fullMark", &addTexts::fullMark},
        {"addTexts::timeLabel", &addTexts::timeLabel},
        {"addTexts::chooseTime", &addTexts::chooseTime},
        {"addTexts::notesLabel", &addTexts::notesLabel},
        {"addTexts::inviteSwitch", &addTexts::inviteSwitch},
        {"addTexts::tooCloseToInvite", &addTexts::tooCloseToInvite},
        {"addTexts::slotHeldUntilAnswer", &addTexts::slotHeldUntilAnswer},
        {"addTexts::responseWindowLabel", &addTexts::responseWindowLabel},
        {"addTexts::responseWindowEntry", [] { return addTexts::responseWindowEntry(3); }},
        {"addTexts::seriesSwitch", &addTexts::seriesSwitch},
        {"addTexts::frequencyLabel", &addTexts::frequencyLabel},
        {"addTexts::occurrencesLabel", &addTexts::occurrencesLabel},
        {"addTexts::occurrencesEntry", [] { return addTexts::occurrencesEntry(3); }},
        {"addTexts::save", &addTexts::save},
        {"addTexts::addServiceHint", &addTexts::addServiceHint},
        {"addTexts::chooseServiceAndTime", &addTexts::chooseServiceAndTime},
        {"addTexts::serviceFull", &addTexts::serviceFull},
        {"addTexts::overlap", &addTexts::overlap},
        {"addTexts::pastTitle", &addTexts::pastTitle},
        {"addTexts::pastMessage", &addTexts::pastMessage},
        {"addTexts::pastCancel", &addTexts::pastCancel},
        {"addTexts::pastConfirm", &addTexts::pastConfirm},
        {"addTexts::seriesCreated", [] { return addTexts::seriesCreated(3); }},
        {"addTexts::addedLinked", &addTexts::addedLinked},
        {"addTexts::added", &addTexts::added},
        {"addTexts::failure", [] { return addTexts::failure(QStringLiteral("Awa")); }},
        {"editTexts::title", &editTexts::title},
        {"editTexts::close", &editTexts::close},
        {"editTexts::requestSent", &editTexts::requestSent},
        {"editTexts::requestSentStatus", &editTexts::requestSentStatus},
        {"editTexts::requestPendingNotice", &editTexts::requestPendingNotice},
        {"editTexts::requestExplained", &editTexts::requestExplained},
        {"editTexts::othersNotesOnly", &editTexts::othersNotesOnly},
        {"editTexts::clientLabel", &editTexts::clientLabel},
        {"editTexts::serviceLabel", &editTexts::serviceLabel},
        {"editTexts::durationLabel", &editTexts::durationLabel},
        {"editTexts::durationFieldLabel", &editTexts::durationFieldLabel},
        {"editTexts::minutes", [] { return editTexts::minutes(3); }, InBothLanguages::Same},
        {"editTexts::dateLabel", &editTexts::dateLabel},
        {"editTexts::startLabel", &editTexts::startLabel},
        {"editTexts::noteLabel", &editTexts::noteLabel},
        {"editTexts::noteHint", &editTexts::noteHint},
        {"editTexts::cancel", &editTexts::cancel},
        {"editTexts::save", &editTexts::save},
        {"editTexts::sendRequest", &editTexts::sendRequest},
        {"editTexts::withdraw", &editTexts::withdraw},
        {"editTexts::notOwnAppointment", &editTexts::notOwnAppointment},
        {"editTexts::slotTaken", &editTexts::slotTaken},
        {"editTexts::requestAlreadyPending", &editTexts::requestAlreadyPending},
        {"editTexts::saveFailed", [] { return editTexts::saveFailed(QStringLiteral("Awa")); }},
        {"editTexts::sendFailed", [] { return editTexts::sendFailed(QStringLiteral("Awa")); }},
        {"editTexts::withdrawFailed",
         [] { return editTexts::withdrawFailed(QStringLiteral("Awa")); }},
        {"editTexts::noteUnreadable", &editTexts::noteUnreadable},
        {"editTexts::unknownClient", &editTexts::unknownClient},
        {"addTexts::frequencyEntry(Weekly)",
         [] { return addTexts::frequencyEntry(shared::SeriesFrequency::Weekly); }},
        {"addTexts::frequencyEntry(Biweekly)",
         [] { return addTexts::frequencyEntry(shared::SeriesFrequency::Biweekly); }},
        {"addTexts::frequencyEntry(Monthly)",
         [] { return addTexts::frequencyEntry(shared::SeriesFrequency::Monthly); }},
    };
    // The static array outlives the call, so the returned span stays valid.
    return texts;
}

} // namespace brisq::app::appointment_sheet
