/*
 * Formats the agenda's counts. Each passes the count to plural with French and Spanish singular
 * and plural forms, then fills %1 with the same count, so 1 gives "1 cita" and 3 gives "3 citas".
 */
#include "apps/pro/l10n/messages/AgendaMessages.h"

namespace brisq::app {

QString AgendaMessages::agendaDayCount(int count) const
{
    // Both French forms read "RDV", so only Spanish varies with the count.
    return plural(count, {QStringLiteral("%1 RDV"), QStringLiteral("%1 RDV")},
                  {QStringLiteral("%1 cita"), QStringLiteral("%1 citas")})
        .arg(count);
}

QString AgendaMessages::agendaAppointmentCount(int count) const
{
    // Zero gets its own wording instead of "0 rendez-vous".
    if (count == 0)
        return pick(QStringLiteral("Aucun rendez-vous"), QStringLiteral("Sin citas"));
    return plural(count, {QStringLiteral("%1 rendez-vous"), QStringLiteral("%1 rendez-vous")},
                  {QStringLiteral("%1 cita"), QStringLiteral("%1 citas")})
        .arg(count);
}

QString AgendaMessages::agendaParticipants(int count) const
{
    return plural(count, {QStringLiteral("%1 participant"), QStringLiteral("%1 participants")},
                  {QStringLiteral("%1 participante"), QStringLiteral("%1 participantes")})
        .arg(count);
}

} // namespace brisq::app
