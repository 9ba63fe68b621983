/*
 * Builds the French and Spanish wording of the add and edit appointment sheets. Every text goes
 * through t, which hands both translations to pickText so that the language in force chooses one.
 * Counts go through plural, which asks pluralCategory of that same language whether to use the
 * singular or the plural form. Prices are delegated to servicePriceText once the offer's kind of
 * pricing is classed. The edit texts reuse some add texts and a refusal reason, so the two sheets
 * share wording where they overlap.
 */
#include "apps/pro/screens/appointment_sheet/AppointmentSheetTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/Plural.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "shared_lib/constants/TableConventions.h"

namespace brisq::app::appointment_sheet {

namespace {

// Both literals are read as UTF-8 because they carry accented letters, typographic apostrophes and
// emoji; pickText then returns one of the two.
QString t(const char *fr, const char *es)
{
    return pickText(QString::fromUtf8(fr), QString::fromUtf8(es));
}

// The form of a count by the plural rule of the language in force.
QString plural(double count, const char *frOne, const char *frOther, const char *esOne,
               const char *esOther)
{
    // The language code is chosen by pickText like any other text, so the plural rule always
    // matches the language the words appear in; any result other than "fr" takes the Spanish
    // forms.
    const QString language = pickText(QStringLiteral("fr"), QStringLiteral("es"));
    // Only the One category selects the singular text; every other category the rule returns falls
    // to the plural text.
    const bool one = pluralCategory(language, count) == PluralCategory::One;
    return language == QLatin1String("fr") ? QString::fromUtf8(one ? frOne : frOther)
                                           : QString::fromUtf8(one ? esOne : esOther);
}

QString priceText(const shared::ServiceOffer &s)
{
    // The checks run in order, so an offer flagged both as priced from and as a range is shown as
    // From; an offer with neither flag is Fixed.
    const PriceKind kind = s.pricedFrom()    ? PriceKind::From
                           : s.pricedRange() ? PriceKind::Range
                                             : PriceKind::Fixed;
    return servicePriceText(kind, s.price, s.priceMin, s.priceMax);
}

} // namespace

namespace addTexts {

QString title()
{
    return t("Ajouter un rendez-vous", "Agregar cita");
}
QString dayLine(const QDate &day)
{
    // The weekday leads the formatted date and may come back in lower case, so its first letter is
    // raised; the emptiness check keeps the index access off an empty result.
    QString text = AppLocalizationsX::formatDate(day, QStringLiteral("EEEE d MMMM y"));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
QString clientLabel()
{
    return t("Nom du client", "Nombre del cliente");
}
QString clientHint()
{
    return t("Nom, ou numéro complet dicté par le client",
             "Nombre, o número completo que te dicte el cliente");
}
QString clientLinked()
{
    return t("Client lié — fidélité sera mise à jour",
             "Cliente vinculado — fidelidad se actualizará");
}
QString required()
{
    return t("Obligatoire", "Obligatorio");
}
QString serviceLabel()
{
    return t("Service", "Servicio");
}
QString fullMark()
{
    // Appended after a service's name and price in the service list, giving for instance "
    // (Complet)" in French.
    return QStringLiteral(" (") + t("Complet", "Completo") + QStringLiteral(")");
}

QString serviceEntry(const shared::ServiceOffer &service)
{
    // For example, a full service named "Coupe" reads "Coupe — <price> (Complet)"; a service that
    // is not full stops after the price.
    QString entry = service.name + QStringLiteral(" — ") + priceText(service);
    if (service.isFull())
        entry += fullMark();
    return entry;
}

QString session(const shared::SessionInfo &info)
{
    // For example, session 3 of 10 with a price reads "Séance 3/10 · <amount>"; without a price
    // only the count is shown.
    QString text = t("Séance ", "Sesión ") + QString::number(info.sessionNumber) +
                   QLatin1Char('/') + QString::number(info.totalSessions);
    if (info.price)
        text += QStringLiteral(" · ") + AppLocalizationsX::formatAmount(*info.price);
    return text;
}

QString timeLabel()
{
    return t("Heure", "Hora");
}
QString chooseTime()
{
    return t("Choisir l'heure", "Elegir hora");
}
QString notesLabel()
{
    return t("Notes", "Notas");
}
QString inviteSwitch()
{
    return t("Le client doit confirmer", "El cliente debe confirmar");
}
QString tooCloseToInvite()
{
    return t("Le rendez-vous est trop proche pour inviter : le client n'aurait pas le temps de "
             "répondre. Enregistrez-le sans invitation, ou choisissez une heure plus lointaine.",
             "La cita es demasiado próxima para invitar: el cliente no tendría tiempo de "
             "responder. Guárdala sin invitación, o elige una hora más lejana.");
}
QString slotHeldUntilAnswer()
{
    return t("Le créneau est bloqué jusqu’à sa réponse. Sans réponse dans le délai, il est libéré.",
             "El horario queda bloqueado hasta su respuesta. Sin respuesta a tiempo, se libera.");
}
QString responseWindowLabel()
{
    return t("Délai de réponse", "Plazo para responder");
}
QString responseWindowEntry(int hours)
{
    // For example, 24 reads "24 heures" in French and "24 horas" in Spanish, and the form follows
    // the plural rule.
    return QString::number(hours) + plural(hours, " heure", " heures", " hora", " horas");
}
QString seriesSwitch()
{
    return t("Rendez-vous récurrent", "Cita recurrente");
}
QString frequencyLabel()
{
    return t("Fréquence", "Frecuencia");
}
QString frequencyEntry(shared::SeriesFrequency frequency)
{
    // Monthly breaks out to the final return, which also answers any value outside the three named
    // cases, so the function always returns a text.
    switch (frequency) {
    case shared::SeriesFrequency::Weekly:
        return t("Hebdo", "Semanal");
    case shared::SeriesFrequency::Biweekly:
        return t("Bihebdo", "Quincenal");
    case shared::SeriesFrequency::Monthly:
        break;
    }
    return t("Mensuel", "Mensual");
}
QString occurrencesLabel()
{
    return t("Occurrences", "Ocurrencias");
}
QString occurrencesEntry(int count)
{
    // French passes "fois" as both forms because the word does not change; Spanish switches
    // between "vez" and "veces".
    return QString::number(count) + plural(count, " fois", " fois", " vez", " veces");
}

// The unit stays empty for a frequency outside the three cases, leaving the line ending after
// "par" or "cada".
QString seriesSummary(int count, shared::SeriesFrequency frequency)
{
    QString unit;
    switch (frequency) {
    case shared::SeriesFrequency::Weekly:
        unit = t("semaine", "semana");
        break;
    case shared::SeriesFrequency::Biweekly:
        unit = t("2 semaines", "2 semanas");
        break;
    case shared::SeriesFrequency::Monthly:
        unit = t("mois", "mes");
        break;
    }
    // For example, 6 weekly in Spanish gives "→ 6 citas creadas, 1 cada semana", and 1 monthly in
    // French gives "→ 1 RDV créé, 1 par mois".
    return QStringLiteral("→ ") + QString::number(count) +
           plural(count, " RDV créé, 1 par ", " RDV créés, 1 par ", " cita creada, 1 cada ",
                  " citas creadas, 1 cada ") +
           unit;
}

QString save()
{
    return t("Enregistrer le rendez-vous", "Guardar cita");
}
QString chooseServiceAndTime()
{
    return t("Sélectionnez un service et une heure", "Selecciona un servicio y una hora");
}
QString serviceFull()
{
    return t("Ce service est complet et ne peut plus être réservé.",
             "Este servicio está completo y ya no puede ser reservado.");
}
QString overlap()
{
    return t("Ce créneau chevauche un rendez-vous déjà confirmé.",
             "Este horario se superpone con una cita ya confirmada.");
}
QString pastTitle()
{
    return t("Rendez-vous dans le passé", "Cita en el pasado");
}
QString pastMessage()
{
    return t("Cette date est déjà passée. Créez ce rendez-vous uniquement pour consigner une "
             "prestation déjà réalisée (suivi de vos statistiques). Continuer ?",
             "Esta fecha ya pasó. Crea esta cita solo para registrar un servicio ya realizado "
             "(seguimiento de tus estadísticas). ¿Continuar?");
}
QString pastCancel()
{
    return t("Annuler", "Cancelar");
}
QString pastConfirm()
{
    return t("Créer quand même", "Crear de todos modos");
}
QString seriesCreated(int count)
{
    // The count leads the text, and the plural form that follows agrees with it, for example "3
    // rendez-vous récurrents créés ✅".
    return QString::number(count) +
           plural(count, " rendez-vous récurrent créé ✅", " rendez-vous récurrents créés ✅",
                  " cita recurrente creada ✅", " citas recurrentes creadas ✅");
}
QString addedLinked()
{
    return t("Rendez-vous ajouté ✅ (fidélité mise à jour)",
             "Cita agregada ✅ (fidelidad actualizada)");
}
QString added()
{
    return t("Rendez-vous ajouté avec succès ✅", "Cita agregada con éxito ✅");
}
QString failure(const QString &reason)
{
    // The reason is appended as given after a translated "Erreur" or "Error" and a colon.
    return t("Erreur", "Error") + QStringLiteral(": ") + reason;
}

} // namespace addTexts

namespace editTexts {

QString title()
{
    return t("Modifier le rendez-vous", "Modificar la cita");
}
QString close()
{
    return t("Fermer", "Cerrar");
}
QString requestSent()
{
    return t("Demande envoyée — le client a été notifié.",
             "Solicitud enviada — el cliente fue notificado.");
}
QString requestSentStatus()
{
    // Built from three translated parts so that the status word appears in straight double quotes
    // within the sentence in either language.
    return t("Le rendez-vous affiche ", "La cita muestra ") + QLatin1Char('"') +
           t("En attente", "En espera") + QLatin1Char('"') +
           t(" jusqu'à sa réponse.", " hasta su respuesta.");
}
QString requestPendingNotice()
{
    return t("Une demande de modification est déjà en attente de réponse du client.",
             "Ya hay una solicitud de modificación pendiente de respuesta del cliente.");
}
QString requestExplained()
{
    return t("Changer la date, l'heure ou le service enverra une demande au client. Les notes "
             "sont enregistrées immédiatement.",
             "Cambiar la fecha, hora o servicio enviará una solicitud al cliente. Las notas se "
             "guardan inmediatamente.");
}
QString othersNotesOnly()
{
    return t("Seules les notes peuvent être modifiées sur les rendez-vous des autres employés.",
             "Solo se pueden modificar las notas en las citas de otros empleados.");
}
QString clientLabel()
{
    // Delegates to the add sheet's label, so both sheets name the client field the same way;
    // serviceLabel below does the same for the service field.
    return addTexts::clientLabel();
}
QString serviceLabel()
{
    return addTexts::serviceLabel();
}
QString durationLabel()
{
    return t("Durée (min)", "Duración (min)");
}
QString durationFieldLabel()
{
    return t("Durée", "Duración");
}
QString minutes(int count)
{
    // The unit is the same abbreviation in both languages, so no translation is picked and no
    // plural form is needed.
    return QString::number(count) + QStringLiteral(" min");
}
QString dateLabel()
{
    return t("Date", "Fecha");
}
QString startLabel()
{
    return t("Heure de début", "Hora de inicio");
}
QString noteLabel()
{
    return t("Note personnelle", "Nota personal");
}
QString noteHint()
{
    return t("Note interne...", "Nota interna...");
}
QString cancel()
{
    return t("Annuler", "Cancelar");
}
QString save()
{
    return t("Enregistrer", "Guardar");
}
QString sendRequest()
{
    return t("Envoyer la demande", "Enviar solicitud");
}
QString withdraw()
{
    return t("Retirer la demande", "Retirar la solicitud");
}
QString notOwnAppointment()
{
    return t("Vous ne pouvez modifier que vos propres rendez-vous",
             "Solo puedes modificar tus propias citas");
}
QString slotTaken()
{
    // Takes the shared refusal reason for a taken slot and turns it into a sentence with
    // asSentence, so this message matches the reason given elsewhere for the same refusal.
    return asSentence(refusalReason(shared::Refusal::SlotTaken));
}
QString requestAlreadyPending()
{
    return t("Une demande est déjà en attente de réponse du client",
             "Ya hay una solicitud pendiente de respuesta del cliente");
}
QString saveFailed(const QString &reason)
{
    // The reason follows the prefix unchanged; the French prefix keeps a space before its colon
    // and the Spanish one does not, matching each language's punctuation.
    return t("Erreur lors de la sauvegarde : ", "Error al guardar: ") + reason;
}
QString sendFailed(const QString &reason)
{
    return t("Erreur lors de l'envoi : ", "Error al enviar: ") + reason;
}
QString withdrawFailed(const QString &reason)
{
    return t("Erreur lors de l'annulation : ", "Error al cancelar: ") + reason;
}
QString noteUnreadable()
{
    return t("La note personnelle n'a pas pu être lue : elle reste telle quelle tant que vous "
             "n'en écrivez pas une autre.",
             "No se pudo leer la nota personal: queda como está mientras no escribas otra.");
}
QString unknownClient()
{
    return t("Inconnu", "Desconocido");
}

} // namespace editTexts

} // namespace brisq::app::appointment_sheet
