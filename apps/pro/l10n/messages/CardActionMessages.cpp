/*
 * Formats card action results. Each passes the count to plural with French and Spanish singular
 * and plural forms, then fills %1 with that count, e.g. 2 gives "2 rendez-vous annulés".
 */
#include "apps/pro/l10n/messages/CardActionMessages.h"

namespace brisq::app {

QString CardActionMessages::appointmentsCancelled(int count) const
{
    return plural(
               count,
               {QStringLiteral("%1 rendez-vous annulé"), QStringLiteral("%1 rendez-vous annulés")},
               {QStringLiteral("%1 cita cancelada"), QStringLiteral("%1 citas canceladas")})
        .arg(count);
}

QString CardActionMessages::freedSlotPeopleTold(int count) const
{
    // Zero gets its own sentence instead of "0 personne prévenue".
    if (count == 0)
        return pick(QStringLiteral("Personne à prévenir pour l’instant"),
                    QStringLiteral("Nadie a quien avisar por ahora"));
    return plural(
               count,
               {QStringLiteral("%1 personne prévenue"), QStringLiteral("%1 personnes prévenues")},
               {QStringLiteral("%1 persona avisada"), QStringLiteral("%1 personas avisadas")})
        .arg(count);
}

} // namespace brisq::app
