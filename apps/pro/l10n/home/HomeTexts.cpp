/*
 * Provides the home shell's navigation and section labels, each a French and Spanish pair handed
 * to pickText, and lists all six in catalogueTexts.
 */
#include "apps/pro/l10n/home/HomeTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::hometext {

QString signOutCapsLabel()
{
    return pickText(QStringLiteral("DÉCONNEXION"), QStringLiteral("CERRAR SESIÓN"));
}

QString hoursEntry()
{
    return pickText(QStringLiteral("Horaires"), QStringLiteral("Horarios"));
}

QString availabilityEntry()
{
    return pickText(QStringLiteral("Disponibilités"), QStringLiteral("Disponibilidad"));
}

QString organisationEntry()
{
    return pickText(QStringLiteral("Organisation"), QStringLiteral("Organización"));
}

QString calendarSection()
{
    return pickText(QStringLiteral("Calendrier"), QStringLiteral("Agenda"));
}

QString activitySection()
{
    return pickText(QStringLiteral("Activité"), QStringLiteral("Actividad"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // Built once on the first call; the returned span points into this static array, and each
    // entry pairs a name with the function that builds that text.
    static const CatalogueText texts[] = {
        {"signOutCapsLabel", &signOutCapsLabel},   {"hoursEntry", &hoursEntry},
        {"availabilityEntry", &availabilityEntry}, {"organisationEntry", &organisationEntry},
        {"calendarSection", &calendarSection},     {"activitySection", &activitySection},
    };
    return texts;
}

} // namespace brisq::app::hometext
