#include "apps/pro/tour/FirstRunTourSteps.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/tour/OnboardingAnchors.h"

namespace brisq::app::FirstRunTourSteps {

namespace {

using Role = QColor AppThemeColors::*;

CoachMarkStep step(const QString &title, const QString &body, KitIcon icon, Role accent,
                   Role soft)
{
    CoachMarkStep s;
    s.title = title;
    s.body = body;
    s.icon = icon;
    s.accent = accent;
    s.soft = soft;
    return s;
}

CoachMarkStep pointingAt(CoachMarkStep s, OnboardingAnchor anchor)
{
    s.target = [anchor]() { return OnboardingAnchors::widget(anchor); };
    return s;
}

QString welcomeTitle(const QString &firstName)
{
    if (firstName.isEmpty())
        return common::welcomeText();
    return pickText(QStringLiteral("Bienvenue, %1 !"), QStringLiteral("¡Bienvenido/a, %1!"))
        .arg(firstName);
}

QList<CoachMarkStep> today(const QString &firstName)
{
    const Role accent = &AppThemeColors::warning;
    const Role soft = &AppThemeColors::warningContainer;
    return {
        step(welcomeTitle(firstName),
             pickText(QStringLiteral("Votre espace Brisqueval Pro est prêt. Voici un rapide tour "
                                     "des fonctions essentielles."),
                      QStringLiteral("Tu espacio Brisqueval Pro está listo. Aquí un recorrido "
                                     "rápido por las funciones esenciales.")),
             KitIcon::StarFilled, accent, soft),
        pointingAt(
            step(pickText(QStringLiteral("Vos notifications"),
                          QStringLiteral("Tus notificaciones")),
                 pickText(QStringLiteral("Nouvelles réservations, annulations, rappels : tout ce "
                                         "qui bouge dans votre organisation arrive ici, "
                                         "filtrable par type."),
                          QStringLiteral("Nuevas reservas, cancelaciones, recordatorios: todo lo "
                                         "que ocurre en tu negocio llega aquí, filtrable por "
                                         "tipo.")),
                 KitIcon::Bell, accent, soft),
            OnboardingAnchor::TodayNotifBell),
    };
}

QList<CoachMarkStep> calendar(bool landscape)
{
    const Role accent = &AppThemeColors::info;
    const Role soft = &AppThemeColors::infoContainer;
    return {
        step(QStringLiteral("Agenda"),
             pickText(QStringLiteral("Visualisez et gérez tous vos rendez-vous. Appuyez sur + "
                                     "pour en créer manuellement."),
                      QStringLiteral("Visualiza y gestiona todas tus citas. Pulsa + para crear "
                                     "una manualmente.")),
             KitIcon::Calendar, accent, soft),
        pointingAt(step(pickText(QStringLiteral("Partager vos disponibilités"),
                                 QStringLiteral("Comparte tus disponibilidades")),
                        pickText(QStringLiteral("Générez une image de vos créneaux libres pour ce "
                                                "jour, à envoyer directement à vos clients "
                                                "(WhatsApp, SMS, réseaux sociaux)."),
                                 QStringLiteral("Genera una imagen con tus horarios libres de "
                                                "este día para enviarla directamente a tus "
                                                "clientes (WhatsApp, SMS, redes sociales).")),
                        KitIcon::Inbox, accent, soft),
                   OnboardingAnchors::calendarShareFor(landscape)),
    };
}

QList<CoachMarkStep> clients()
{
    return {
        step(pickText(QStringLiteral("Vos clients"), QStringLiteral("Tus clientes")),
             pickText(QStringLiteral("Retrouvez tous vos clients, leur historique et ce qu'ils "
                                     "ont dépensé, classés comme vous le souhaitez."),
                      QStringLiteral("Encuentra todos tus clientes, su historial y lo que han "
                                     "gastado, ordenados como prefieras.")),
             KitIcon::People, &AppThemeColors::accent, &AppThemeColors::accentContainer),
    };
}

QList<CoachMarkStep> activity()
{
    const Role accent = &AppThemeColors::ink;
    const Role soft = &AppThemeColors::inkContainer;
    return {
        step(pickText(QStringLiteral("Tableau de bord"), QStringLiteral("Panel de control")),
             pickText(QStringLiteral("Suivez vos revenus, le nombre de RDV et vos statistiques en "
                                     "temps réel."),
                      QStringLiteral("Sigue tus ingresos, el número de citas y tus estadísticas "
                                     "en tiempo real.")),
             KitIcon::Chart, accent, soft),
        pointingAt(step(pickText(QStringLiteral("Résultats & prévisionnel"),
                                 QStringLiteral("Resultados y previsión")),
                        pickText(QStringLiteral("Basculez entre vos résultats réels et une "
                                                "projection de votre activité à venir, sur la "
                                                "période de votre choix."),
                                 QStringLiteral("Alterna entre tus resultados reales y una "
                                                "proyección de tu actividad futura, en el "
                                                "período que elijas.")),
                        KitIcon::Refresh, accent, soft),
                   OnboardingAnchor::ActivityForecast),
    };
}

QList<CoachMarkStep> profile()
{
    const Role accent = &AppThemeColors::accent;
    const Role soft = &AppThemeColors::accentContainer;
    return {
        step(common::profileLabel(),
             pickText(QStringLiteral("Ici vous gérez vos prestations, vos horaires, votre équipe "
                                     "et votre page publique."),
                      QStringLiteral("Aquí gestionas tus prestaciones, tus horarios, tu equipo y "
                                     "tu página pública.")),
             KitIcon::Person, accent, soft),
        pointingAt(step(pickText(QStringLiteral("Vos services & leurs options"),
                                 QStringLiteral("Tus servicios y sus opciones")),
                        pickText(QStringLiteral("Créez vos prestations, regroupez-les et activez "
                                                "les options avancées : réservation collective, "
                                                "acompte, promotions."),
                                 QStringLiteral("Crea tus prestaciones, agrúpalas y activa las "
                                                "opciones avanzadas: reserva colectiva, "
                                                "anticipo, promociones.")),
                        KitIcon::Star, accent, soft),
                   OnboardingAnchor::ProfileServices),
        pointingAt(step(pickText(QStringLiteral("Gérez votre activité"),
                                 QStringLiteral("Gestiona tu actividad")),
                        pickText(QStringLiteral("Horaires d'ouverture, indisponibilités, équipe "
                                                "et programme de fidélité : tout se règle depuis "
                                                "ce menu."),
                                 QStringLiteral("Horarios de apertura, indisponibilidades, equipo "
                                                "y programa de fidelidad: todo se ajusta desde "
                                                "este menú.")),
                        KitIcon::Clock, accent, soft),
                   OnboardingAnchor::ProfileActivity),
        pointingAt(step(pickText(QStringLiteral("Personnalisez Ma page pro"),
                                 QStringLiteral("Personaliza Mi página pro")),
                        pickText(QStringLiteral("C'est votre vitrine côté client : photos, "
                                                "galerie, couleurs de marque et aperçu. "
                                                "Configurons-la ensemble."),
                                 QStringLiteral("Es tu escaparate del lado del cliente: fotos, "
                                                "galería, colores de marca y vista previa. Vamos "
                                                "a configurarla juntos.")),
                        KitIcon::Eye, &AppThemeColors::success, &AppThemeColors::successContainer),
                   OnboardingAnchor::ProfileEditPage),
    };
}

} // namespace

QList<CoachMarkStep> forSection(int section, const QString &firstName,
                                std::function<std::optional<QRect>()> navigationEntry,
                                bool landscape)
{
    QList<CoachMarkStep> steps;
    switch (section) {
    case 0:
        steps = today(firstName);
        break;
    case 1:
        steps = calendar(landscape);
        break;
    case 2:
        steps = clients();
        break;
    case 3:
        steps = activity();
        break;
    case 4:
        steps = profile();
        break;
    default:
        return {};
    }
    steps.first().targetRect = std::move(navigationEntry);
    return steps;
}

} // namespace brisq::app::FirstRunTourSteps
