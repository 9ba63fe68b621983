/*
 * Supplies the words of the opening hours and unavailability screens in French and Spanish. Every
 * function builds both wordings and hands them to pickText, and none keeps any state. Weekday
 * names come from a Monday-first index, and a stored weekday key is turned into that index by its
 * position in shared::weekdayKeys. The message builders turn check results into sentences: a week
 * fault gets its day's name in front, a refused rule is worded by its problem, and a failed write
 * is sorted into one of three wordings. catalogueTexts lists the texts for the catalogue and reads
 * those that need an argument with a fixed sample.
 */
#include "apps/pro/l10n/availability/AvailabilityTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/availability/AvailabilityErrors.h"

namespace brisq::app::availability {

QString weekdayName(int index)
{
    // Both tables keep the same Monday-first order, so one index reads the same day in either
    // language. They are static, so the pointer arrays are set up once and only the QString is
    // built on each call.
    static const char *const french[] = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                         "Vendredi", "Samedi", "Dimanche"};
    static const char *const spanish[] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                          "Viernes", "Sábado", "Domingo"};
    // Any index outside 0..6 falls back to the shared unknown label instead of reading past the
    // tables. This includes the -1 that weekdayNameOfKey passes for a key it does not know.
    if (index < 0 || index > 6)
        return common::unknownLabel();
    // fromUtf8 is needed because names such as "Miércoles" and "Sábado" carry accented letters in
    // the source text.
    return pickText(QString::fromUtf8(french[index]), QString::fromUtf8(spanish[index]));
}

QString weekdayNameOfKey(const QString &key)
{
    // A key's position in shared::weekdayKeys is used as its weekday index, so that list must keep
    // the same Monday-first order as the tables above. For example, the key at position 2 gives
    // "Mercredi" / "Miércoles". The comparison is exact, so a key with another case or stray
    // spaces does not match.
    for (int i = 0; i < int(shared::weekdayKeys.size()); ++i) {
        if (key == shared::weekdayKeys[i])
            return weekdayName(i);
    }
    // Only a key with no match reaches here. -1 lies outside 0..6, so weekdayName returns the
    // unknown label.
    return weekdayName(-1);
}

QString weekFaultMessage(const shared::WeekFault &fault)
{
    // A fault whose day index is outside 0..6 still gets a message, headed by the unknown label
    // instead of a day name.
    const QString day = weekdayName(fault.dayIndex);
    switch (fault.problem) {
    case shared::DayProblem::CloseNotAfterOpen:
        // French puts a space before the colon and Spanish does not. That is why the separator
        // sits inside each literal rather than being added once for both languages.
        return pickText(day + QStringLiteral(" : l'heure de fermeture doit être après l'ouverture"),
                        day +
                            QStringLiteral(": la hora de cierre debe ser después de la apertura"));
    case shared::DayProblem::BreakNotAfterStart:
        return pickText(day + QStringLiteral(" : la fin de la coupure doit être après son début"),
                        day +
                            QStringLiteral(": el fin del descanso debe ser después de su inicio"));
    case shared::DayProblem::BreakOutsideOpening:
        return pickText(
            day + QStringLiteral(" : la coupure doit tenir entre l'ouverture et la fermeture"),
            day + QStringLiteral(": el descanso debe caber entre la apertura y el cierre"));
    case shared::DayProblem::BreaksOverlap:
        return pickText(day + QStringLiteral(" : deux coupures se chevauchent"),
                        day + QStringLiteral(": dos descansos se solapan"));
    }
    // Reached only for a problem value that none of the cases name; it yields an empty text.
    return {};
}

QString ruleProblemMessage(shared::RuleProblem problem)
{
    switch (problem) {
    case shared::RuleProblem::NoDay:
        return pickText(QStringLiteral("Choisissez au moins un jour."),
                        QStringLiteral("Elige al menos un día."));
    case shared::RuleProblem::NoStartDate:
        return pickText(QStringLiteral("Choisissez la date de début."),
                        QStringLiteral("Elige la fecha de inicio."));
    case shared::RuleProblem::MissingTime:
        return pickText(QStringLiteral("Choisissez l'heure de début et l'heure de fin."),
                        QStringLiteral("Elige la hora de inicio y la de fin."));
    case shared::RuleProblem::EndNotAfterStart:
        return pickText(QStringLiteral("L'heure de fin doit être après l'heure de début."),
                        QStringLiteral("La hora de fin debe ser posterior a la de inicio."));
    case shared::RuleProblem::EndDateBeforeStart:
        return pickText(QStringLiteral("La date de fin ne peut pas précéder la date de début."),
                        QStringLiteral("La fecha de fin no puede ser anterior a la de inicio."));
    }
    // As above, a problem value that no case names yields an empty text.
    return {};
}

QString writeFailureMessage(const std::exception_ptr &failure)
{
    // The tests run in this order. A failure carrying a refused rule is worded by its problem
    // first. Any other failure that shared::refusalOf accepts becomes a plain sentence of its
    // reason. Everything else is shown as the error prefix followed by the failure's reason.
    if (const auto *refused = backend::detail::failureAs<shared::RuleRefusedError>(failure))
        return ruleProblemMessage(refused->problem());
    if (shared::refusalOf(failure))
        return asSentence(failureReason(failure));
    // Only failures that are neither a refused rule nor a refusal get the error prefix.
    return common::errorPrefix() + failureReason(failure);
}

QString daySummary(const shared::DayOpening &day)
{
    if (day.closed())
        return common::closedLabel();
    // An open day whose closing is not after its opening stays as typed until it is fixed
    // (the sheet says what is wrong), never "Fermé" beside a switch that is on.
    if (day.closeMinutes() <= day.openMinutes())
        return shared::formatHhmm(day.openMinutes()) + QStringLiteral(" – ") +
               shared::formatHhmm(day.closeMinutes());
    // Only an open day whose closing comes after its opening gets here. If its list of open ranges
    // is empty, the day reads as closed even though it is marked open.
    const QList<shared::MinuteRange> ranges = day.openRanges();
    if (ranges.isEmpty())
        return common::closedLabel();
    QStringList parts;
    // Each range reads "start – end", and ranges are joined by a dot with two spaces on either
    // side. For example, ranges 09:00–12:30 and 14:00–18:00 give "09:00 – 12:30  ·  14:00 –
    // 18:00".
    for (const shared::MinuteRange &range : ranges)
        parts.append(shared::formatHhmm(range.start) + QStringLiteral(" – ") +
                     shared::formatHhmm(range.end));
    return parts.join(QStringLiteral("  ·  "));
}

QString applyToOpenDaysLabel()
{
    return pickText(QStringLiteral("Appliquer à tous les jours ouverts"),
                    QStringLiteral("Aplicar a todos los días abiertos"));
}

QString breaksHeading()
{
    return pickText(QStringLiteral("Coupures"), QStringLiteral("Descansos"));
}

QString breakReopensNote()
{
    // The adjacent literals inside each QStringLiteral join at compile time into one sentence. The
    // space ending the first piece is what separates its last word from the next one.
    return pickText(QStringLiteral("Le salon rouvre après la coupure : aucun rendez-vous n'est "
                                   "proposé entre les deux."),
                    QStringLiteral("El salón vuelve a abrir después del descanso: no se ofrece "
                                   "ninguna cita entre medias."));
}

QString removeBreakTooltip()
{
    return pickText(QStringLiteral("Retirer cette coupure"),
                    QStringLiteral("Quitar este descanso"));
}

QString addBreakLabel()
{
    return pickText(QStringLiteral("Ajouter une coupure"), QStringLiteral("Añadir un descanso"));
}

QString saveHoursLabel()
{
    return pickText(QStringLiteral("Enregistrer les horaires"), QStringLiteral("Guardar horarios"));
}

QString openingHoursTitle()
{
    return pickText(QStringLiteral("Horaires d'ouverture"), QStringLiteral("Horarios de apertura"));
}

QString salonHoursTitle()
{
    return pickText(QStringLiteral("Horaires du salon"), QStringLiteral("Horario del negocio"));
}

QString ownerOnlyHoursNote()
{
    // As above, the two pieces of each literal form one sentence, with the joining space at the
    // end of the first piece.
    return pickText(
        QStringLiteral("Les horaires d'ouverture sont ceux du salon : seul son propriétaire "
                       "peut les modifier."),
        QStringLiteral("El horario de apertura es el del negocio: solo su propietario puede "
                       "modificarlo."));
}

QString notSignedInText()
{
    return pickText(QStringLiteral("Utilisateur non connecté"),
                    QStringLiteral("Usuario no conectado"));
}

QString chooseLabel()
{
    return pickText(QStringLiteral("Choisir"), QStringLiteral("Elegir"));
}

QString customRecurrencePrefix()
{
    // Ends in " – " so that whatever text is put after it follows the dash.
    return pickText(QStringLiteral("Récurrence personnalisée – "),
                    QStringLiteral("Recurrencia personalizada – "));
}

QString punctualUnavailabilityPrefix()
{
    // Ends in " – ", like customRecurrencePrefix, so that text put after it follows the dash.
    return pickText(QStringLiteral("Indisponibilité ponctuelle – "),
                    QStringLiteral("Indisponibilidad puntual – "));
}

QString affectedDaysLabel()
{
    // The French label keeps a space before its colon; the Spanish one does not.
    return pickText(QStringLiteral("Jours concernés :"), QStringLiteral("Días afectados:"));
}

QString startDateLabel()
{
    return pickText(QStringLiteral("Date de début"), QStringLiteral("Fecha de inicio"));
}

QString fullDayLabel()
{
    return pickText(QStringLiteral("Journée entière"), QStringLiteral("Día completo"));
}

QString selectLabel()
{
    return pickText(QStringLiteral("Sélectionner"), QStringLiteral("Seleccionar"));
}

QString selectOptionalLabel()
{
    return pickText(QStringLiteral("Sélectionner (optionnel)"),
                    QStringLiteral("Seleccionar (opcional)"));
}

QString punctualTab()
{
    return pickText(QStringLiteral("Ponctuelles"), QStringLiteral("Puntuales"));
}

QString recurringTab()
{
    return pickText(QStringLiteral("Récurrentes"), QStringLiteral("Recurrentes"));
}

QString unavailabilityTitle()
{
    return pickText(QStringLiteral("Indisponibilités"), QStringLiteral("Indisponibilidades"));
}

QString wholeOrganisationLabel()
{
    return pickText(QStringLiteral("Organisation entière"), QStringLiteral("Negocio completo"));
}

QString myScheduleLabel()
{
    return pickText(QStringLiteral("Mon planning"), QStringLiteral("Mi agenda"));
}

QString organisationClosuresCaption()
{
    return pickText(
        QStringLiteral("Fermetures exceptionnelles de l'organisation (congés, jours fériés…)"),
        QStringLiteral("Cierres excepcionales del negocio (vacaciones, feriados…)"));
}

QString personalUnavailabilityCaption()
{
    return pickText(QStringLiteral("Vos jours/créneaux personnels indisponibles"),
                    QStringLiteral("Tus días/horarios personales no disponibles"));
}

QString unavailabilityOfPrefix()
{
    // Ends in "de " in both languages, so a name placed right after it completes the phrase.
    return pickText(QStringLiteral("Indisponibilités de "),
                    QStringLiteral("Indisponibilidades de "));
}

QString addPeriodLabel()
{
    return pickText(QStringLiteral("Ajouter une période"), QStringLiteral("Agregar un período"));
}

QString noPunctualText()
{
    return pickText(QStringLiteral("Aucune indisponibilité ponctuelle"),
                    QStringLiteral("Sin indisponibilidades puntuales"));
}

QString shortcutsHeading()
{
    return pickText(QStringLiteral("Raccourcis"), QStringLiteral("Atajos"));
}

QString everyWeekendLabel()
{
    return pickText(QStringLiteral("Tous les weekends"),
                    QStringLiteral("Todos los fines de semana"));
}

QString everyMondayLabel()
{
    return pickText(QStringLiteral("Tous les lundis"), QStringLiteral("Todos los lunes"));
}

QString customRuleLabel()
{
    return pickText(QStringLiteral("Personnalisée"), QStringLiteral("Personalizada"));
}

QString selectDaysAndSlotText()
{
    return pickText(QStringLiteral("Sélectionner des jours et un créneau horaire"),
                    QStringLiteral("Seleccionar días y un horario"));
}

QString activeRulesHeading()
{
    return pickText(QStringLiteral("Règles actives"), QStringLiteral("Reglas activas"));
}

// Returns a view over a static table. The table is built on the first call, so the span stays
// valid for the rest of the program.
std::span<const CatalogueText> catalogueTexts()
{
    // Texts that need an argument are wrapped in lambdas with fixed samples. weekdayName is read
    // with 3, which is Thursday. weekdayNameOfKey is read with a sample key, so it shows the
    // unknown label unless that key is one of shared::weekdayKeys. weekFaultMessage,
    // writeFailureMessage and daySummary need a fault, a failure or a day, and are not listed.
    static const CatalogueText texts[] = {
        {"weekdayName", [] { return weekdayName(3); }},
        {"weekdayNameOfKey", [] { return weekdayNameOfKey(QStringLiteral("Awa")); }},
        {"ruleProblemMessage(NoDay)",
         [] { return ruleProblemMessage(shared::RuleProblem::NoDay); }},
        {"ruleProblemMessage(NoStartDate)",
         [] { return ruleProblemMessage(shared::RuleProblem::NoStartDate); }},
        {"ruleProblemMessage(MissingTime)",
         [] { return ruleProblemMessage(shared::RuleProblem::MissingTime); }},
        {"ruleProblemMessage(EndNotAfterStart)",
         [] { return ruleProblemMessage(shared::RuleProblem::EndNotAfterStart); }},
        {"ruleProblemMessage(EndDateBeforeStart)",
         [] { return ruleProblemMessage(shared::RuleProblem::EndDateBeforeStart); }},
        {"applyToOpenDaysLabel", &applyToOpenDaysLabel},
        {"breaksHeading", &breaksHeading},
        {"breakReopensNote", &breakReopensNote},
        {"removeBreakTooltip", &removeBreakTooltip},
        {"addBreakLabel", &addBreakLabel},
        {"saveHoursLabel", &saveHoursLabel},
        {"openingHoursTitle", &openingHoursTitle},
        {"salonHoursTitle", &salonHoursTitle},
        {"ownerOnlyHoursNote", &ownerOnlyHoursNote},
        {"notSignedInText", &notSignedInText},
        {"chooseLabel", &chooseLabel},
        {"customRecurrencePrefix", &customRecurrencePrefix},
        {"punctualUnavailabilityPrefix", &punctualUnavailabilityPrefix},
        {"affectedDaysLabel", &affectedDaysLabel},
        {"startDateLabel", &startDateLabel},
        {"fullDayLabel", &fullDayLabel},
        {"selectLabel", &selectLabel},
        {"selectOptionalLabel", &selectOptionalLabel},
        {"punctualTab", &punctualTab},
        {"recurringTab", &recurringTab},
        {"unavailabilityTitle", &unavailabilityTitle},
        {"wholeOrganisationLabel", &wholeOrganisationLabel},
        {"myScheduleLabel", &myScheduleLabel},
        {"organisationClosuresCaption", &organisationClosuresCaption},
        {"personalUnavailabilityCaption", &personalUnavailabilityCaption},
        {"unavailabilityOfPrefix", &unavailabilityOfPrefix},
        {"addPeriodLabel", &addPeriodLabel},
        {"noPunctualText", &noPunctualText},
        {"shortcutsHeading", &shortcutsHeading},
        {"everyWeekendLabel", &everyWeekendLabel},
        {"everyMondayLabel", &everyMondayLabel},
        {"customRuleLabel", &customRuleLabel},
        {"selectDaysAndSlotText", &selectDaysAndSlotText},
        {"activeRulesHeading", &activeRulesHeading},
    };
    return texts;
}

} // namespace brisq::app::availability
