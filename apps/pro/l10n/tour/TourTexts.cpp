/*
 * Supplies the words of the guided tours. Each function hands pickText a French text first and its
 * Spanish counterpart second, and returns whichever of the two pickText gives back. Nothing is
 * cached, so every call asks pickText again. catalogueTexts lists every function by name, with a
 * pointer to it, so the catalogue can call each one without knowing this namespace.
 */
#include "apps/pro/l10n/tour/TourTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::tourtext {

QString gotItLabel()
{
    // Both arguments are whole texts, not keys. Every function in this file keeps the same order:
    // French, then Spanish.
    return pickText(QStringLiteral("Compris"), QStringLiteral("Entendido"));
}

QString welcomeNameTitle()
{
    // Both texts keep %1 for the caller to fill, for example with QString::arg. The French keeps
    // its space before "!", and the Spanish opens with "¡". Because the function takes no
    // argument, the catalogue receives this text with %1 still unfilled.
    return pickText(QStringLiteral("Bienvenue, %1 !"), QStringLiteral("¡Bienvenido/a, %1!"));
}

QString spaceReadyText()
{
    // Adjacent literals inside one QStringLiteral join into a single string with nothing added
    // between them. So each piece except the last must end with a space; without it, "tour" and
    // "des" would become "tourdes".
    return pickText(QStringLiteral("Votre espace Brisqueval Pro est prêt. Voici un rapide tour "
                                   "des fonctions essentielles."),
                    QStringLiteral("Tu espacio Brisqueval Pro está listo. Aquí un recorrido "
                                   "rápido por las funciones esenciales."));
}

QString notificationsStepTitle()
{
    return pickText(QStringLiteral("Vos notifications"), QStringLiteral("Tus notificaciones"));
}

QString notificationsStepText()
{
    // Each language's punctuation lives inside its own literal, as with the French space before
    // the colon. Nothing here adjusts punctuation per language.
    return pickText(QStringLiteral("Nouvelles réservations, annulations, rappels : tout ce "
                                   "qui bouge dans votre organisation arrive ici, "
                                   "filtrable par type."),
                    QStringLiteral("Nuevas reservas, cancelaciones, recordatorios: todo lo "
                                   "que ocurre en tu negocio llega aquí, filtrable por "
                                   "tipo."));
}

// Unlike most steps, this one has only a text function. Giving it a title would need both a new
// function and a new row in catalogueTexts.
QString agendaStepText()
{
    return pickText(QStringLiteral("Visualisez et gérez tous vos rendez-vous. Appuyez sur + "
                                   "pour en créer manuellement."),
                    QStringLiteral("Visualiza y gestiona todas tus citas. Pulsa + para crear "
                                   "una manualmente."));
}

QString shareStepTitle()
{
    return pickText(QStringLiteral("Partager vos disponibilités"),
                    QStringLiteral("Comparte tus disponibilidades"));
}

QString shareStepText()
{
    return pickText(QStringLiteral("Générez une image de vos créneaux libres pour ce "
                                   "jour, à envoyer directement à vos clients "
                                   "(WhatsApp, SMS, réseaux sociaux)."),
                    QStringLiteral("Genera una imagen con tus horarios libres de "
                                   "este día para enviarla directamente a tus "
                                   "clientes (WhatsApp, SMS, redes sociales)."));
}

QString clientsStepTitle()
{
    return pickText(QStringLiteral("Vos clients"), QStringLiteral("Tus clientes"));
}

QString clientsStepText()
{
    return pickText(QStringLiteral("Retrouvez tous vos clients, leur historique et ce qu'ils "
                                   "ont dépensé, classés comme vous le souhaitez."),
                    QStringLiteral("Encuentra todos tus clientes, su historial y lo que han "
                                   "gastado, ordenados como prefieras."));
}

QString dashboardStepTitle()
{
    return pickText(QStringLiteral("Tableau de bord"), QStringLiteral("Panel de control"));
}

QString dashboardStepText()
{
    return pickText(QStringLiteral("Suivez vos revenus, le nombre de RDV et vos statistiques en "
                                   "temps réel."),
                    QStringLiteral("Sigue tus ingresos, el número de citas y tus estadísticas "
                                   "en tiempo real."));
}

QString resultsForecastStepTitle()
{
    // Qt reads "&" in QPushButton or QAction text as a shortcut marker and hides it. A caller
    // putting this title there would need it doubled.
    return pickText(QStringLiteral("Résultats & prévisionnel"),
                    QStringLiteral("Resultados y previsión"));
}

QString resultsForecastStepText()
{
    return pickText(QStringLiteral("Basculez entre vos résultats réels et une "
                                   "projection de votre activité à venir, sur la "
                                   "période de votre choix."),
                    QStringLiteral("Alterna entre tus resultados reales y una "
                                   "proyección de tu actividad futura, en el "
                                   "período que elijas."));
}

QString profileStepText()
{
    return pickText(QStringLiteral("Ici vous gérez vos prestations, vos horaires, votre équipe "
                                   "et votre page publique."),
                    QStringLiteral("Aquí gestionas tus prestaciones, tus horarios, tu equipo y "
                                   "tu página pública."));
}

QString servicesStepTitle()
{
    return pickText(QStringLiteral("Vos services & leurs options"),
                    QStringLiteral("Tus servicios y sus opciones"));
}

QString servicesStepText()
{
    return pickText(QStringLiteral("Créez vos prestations, regroupez-les et activez "
                                   "les options avancées : réservation collective, "
                                   "acompte, promotions."),
                    QStringLiteral("Crea tus prestaciones, agrúpalas y activa las "
                                   "opciones avanzadas: reserva colectiva, "
                                   "anticipo, promociones."));
}

QString activityStepTitle()
{
    return pickText(QStringLiteral("Gérez votre activité"),
                    QStringLiteral("Gestiona tu actividad"));
}

QString activityStepText()
{
    return pickText(QStringLiteral("Horaires d'ouverture, indisponibilités, équipe "
                                   "et programme de fidélité : tout se règle depuis "
                                   "ce menu."),
                    QStringLiteral("Horarios de apertura, indisponibilidades, equipo "
                                   "y programa de fidelidad: todo se ajusta desde "
                                   "este menú."));
}

QString publicPageStepTitle()
{
    return pickText(QStringLiteral("Personnalisez Ma page pro"),
                    QStringLiteral("Personaliza Mi página pro"));
}

QString publicPageStepText()
{
    // The pieces join as above: "photos, " and "Vamos " carry the spaces that separate them from
    // the next piece.
    return pickText(QStringLiteral("C'est votre vitrine côté client : photos, "
                                   "galerie, couleurs de marque et aperçu. "
                                   "Configurons-la ensemble."),
                    QStringLiteral("Es tu escaparate del lado del cliente: fotos, "
                                   "galería, colores de marca y vista previa. Vamos "
                                   "a configurarla juntos."));
}

QString replayHelpLabel()
{
    return pickText(QStringLiteral("Revoir l'aide"), QStringLiteral("Ver la ayuda de nuevo"));
}

// The table is a function-local static, built on the first call and kept until exit, so the span
// returned never points at a vanished array. Each row pairs a function's own name with a pointer
// to it. A function left out of this table stays callable but is absent from the catalogue.
std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"gotItLabel", &gotItLabel},
        {"welcomeNameTitle", &welcomeNameTitle},
        {"spaceReadyText", &spaceReadyText},
        {"notificationsStepTitle", &notificationsStepTitle},
        {"notificationsStepText", &notificationsStepText},
        {"agendaStepText", &agendaStepText},
        {"shareStepTitle", &shareStepTitle},
        {"shareStepText", &shareStepText},
        {"clientsStepTitle", &clientsStepTitle},
        {"clientsStepText", &clientsStepText},
        {"dashboardStepTitle", &dashboardStepTitle},
        {"dashboardStepText", &dashboardStepText},
        {"resultsForecastStepTitle", &resultsForecastStepTitle},
        {"resultsForecastStepText", &resultsForecastStepText},
        {"profileStepText", &profileStepText},
        {"servicesStepTitle", &servicesStepTitle},
        {"servicesStepText", &servicesStepText},
        {"activityStepTitle", &activityStepTitle},
        {"activityStepText", &activityStepText},
        {"publicPageStepTitle", &publicPageStepTitle},
        {"publicPageStepText", &publicPageStepText},
        {"replayHelpLabel", &replayHelpLabel},
    };
    // The array converts to a span of its 22 rows. The length comes from the array itself, so
    // adding a row needs no count changed elsewhere.
    return texts;
}

} // namespace brisq::app::tourtext
