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
    static const char *const french[] = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                         "Vendredi", "Samedi", "Dimanche"};
    static const char *const spanish[] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                          "Viernes", "Sábado", "Domingo"};
    if (index < 0 || index > 6)
        return common::unknownLabel();
    return pickText(QString::fromUtf8(french[index]), QString::fromUtf8(spanish[index]));
}

QString weekdayNameOfKey(const QString &key)
{
    for (int i = 0; i < int(shared::weekdayKeys.size()); ++i) {
        if (key == shared::weekdayKeys[i])
            return weekdayName(i);
    }
    return weekdayName(-1);
}

QString weekFaultMessage(const shared::WeekFault &fault)
{
    const QString day = weekdayName(fault.dayIndex);
    switch (fault.problem) {
    case shared::DayProblem::CloseNotAfterOpen:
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
    return {};
}

QString writeFailureMessage(const std::exception_ptr &failure)
{
    if (const auto *refused = backend::detail::failureAs<shared::RuleRefusedError>(failure))
        return ruleProblemMessage(refused->problem());
    if (shared::refusalOf(failure))
        return asSentence(failureReason(failure));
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
    const QList<shared::MinuteRange> ranges = day.openRanges();
    if (ranges.isEmpty())
        return common::closedLabel();
    QStringList parts;
    for (const shared::MinuteRange &range : ranges)
        parts.append(shared::formatHhmm(range.start) + QStringLiteral(" – ") +
                     shared::formatHhmm(range.end));
    return parts.join(QStringLiteral("  ·  "));
}

std::span<const CatalogueText> catalogueTexts()
{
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
    };
    return texts;
}

} // namespace brisq::app::availability
