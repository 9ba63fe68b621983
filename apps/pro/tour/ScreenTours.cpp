/*
 * Holds the screens' own tours as one static table of bilingual step texts keyed by tour id. all()
 * lists the ids in table order. steps() turns one tour's entries into CoachMarkStep values,
 * choosing each text through pickText as it goes. The steps come back without targets, colours or
 * before-show actions, so each screen must fill those in before showing them.
 */
#include "apps/pro/tour/ScreenTours.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::ScreenTours {

namespace {

// One step's raw text, with a French and a Spanish variant of its title and body stored as UTF-8 C
// strings, plus its icon. Colours are not stored here, so a step from this table keeps whatever
// colours a default CoachMarkStep has.
struct StepText {
    const char *titleFr;
    const char *titleEs;
    const char *bodyFr;
    const char *bodyEs;
    KitIcon icon;
};

// One tour: its id, which is one of the header's constants, and its steps in display order.
struct TourText {
    QLatin1StringView id;
    QList<StepText> steps;
};

// The table is a function-local static built on its first call; C++ makes that first
// initialisation run once even when several threads call it. It holds no chosen language, because
// the texts stay as raw French and Spanish pairs until steps() converts them.
const QList<TourText> &tours()
{
    // The order of entries is the order all() reports, and it matches the header's constants. The
    // steps per tour are: calendarShare 1, shareSheet 1, shareCustomization 6, unavailability 3,
    // openingHours 4, employeesManagement 2, serviceForm 2, editProfile 4, gallery 1 and
    // loyaltySettings 4. A screen that sets targets by index, such as steps[3] for openingHours'
    // save step, depends on these counts and orders.
    static const QList<TourText> table{
        {calendarShare,
         {{"Partager vos disponibilités", "Comparte tus disponibilidades",
           "Générez une image de vos créneaux libres pour ce jour, à envoyer directement à vos "
           "clients (WhatsApp, SMS, réseaux sociaux).",
           "Genera una imagen con tus horarios libres de este día para enviarla directamente a "
           "tus clientes (WhatsApp, SMS, redes sociales).",
           KitIcon::Inbox}}},
        {shareSheet,
         {{"Personnaliser l'apparence", "Personalizar la apariencia",
           "Choisissez les couleurs, le modèle visuel et les textes qui apparaîtront sur l'image "
           "partagée à vos clients.",
           "Elige los colores, la plantilla visual y los textos que aparecerán en la imagen "
           "compartida con tus clientes.",
           KitIcon::Eye}}},
        {shareCustomization,
         {{"Modèle visuel", "Plantilla visual",
           "Sélectionnez le style de carte utilisé pour l'image de vos disponibilités.",
           "Selecciona el estilo de tarjeta usado para la imagen de tus disponibilidades.",
           KitIcon::Eye},
          {"Story, post ou carré", "Story, post o cuadrado",
           "Choisissez le format de l'image selon l'endroit où vous la publiez. Chaque format "
           "porte son propre nombre de créneaux.",
           "Elige el formato de la imagen según dónde la publiques. Cada formato lleva su propio "
           "número de horarios.",
           KitIcon::Inbox},
          {"Couleurs", "Colores",
           "Ajustez la couleur principale et la couleur du texte pour qu'elles correspondent à "
           "votre image de marque.",
           "Ajusta el color principal y el color del texto para que coincidan con tu imagen de "
           "marca.",
           KitIcon::StarFilled},
          {"Textes personnalisés", "Textos personalizados",
           "Ajoutez un message d'en-tête ou de pied de page, par exemple pour rappeler votre "
           "adresse ou une promotion en cours.",
           "Añade un mensaje de encabezado o pie de página, por ejemplo para recordar tu "
           "dirección o una promoción vigente.",
           KitIcon::Info},
          {"Options d'affichage", "Opciones de visualización",
           "Activez ou désactivez l'affichage du service et du texte de réservation sur l'image "
           "partagée.",
           "Activa o desactiva la visualización del servicio y del texto de reserva en la imagen "
           "compartida.",
           KitIcon::EyeOff},
          {"Vos styles", "Tus estilos",
           "Une fois votre image réglée, enregistrez-la comme style : vous la rappellerez d'un "
           "geste, sans tout refaire.",
           "Cuando tengas la imagen a tu gusto, guárdala como estilo: la recuperarás de un "
           "toque, sin rehacerlo todo.",
           KitIcon::Star}}},
        {unavailability,
         {{"Pour qui ?", "¿Para quién?",
           "En tant que propriétaire, choisissez si l'indisponibilité s'applique à vous, à tout "
           "le salon, ou à un employé en particulier.",
           "Como propietario/a, elige si la indisponibilidad aplica a ti, a todo el salón, o a "
           "un empleado en particular.",
           KitIcon::Team},
          {"Période ponctuelle", "Período puntual",
           "Bloquez une date précise (vacances, rendez-vous personnel...) pour empêcher les "
           "réservations sur cette période.",
           "Bloquea una fecha específica (vacaciones, cita personal...) para impedir reservas en "
           "ese período.",
           KitIcon::Block},
          {"Indisponibilités récurrentes", "Indisponibilidades recurrentes",
           "Utilisez ces raccourcis pour bloquer automatiquement les week-ends, les lundis, ou "
           "définir vos propres jours récurrents.",
           "Usa estos atajos para bloquear automáticamente los fines de semana, los lunes, o "
           "definir tus propios días recurrentes.",
           KitIcon::Refresh}}},
        {openingHours,
         {{"Ouvert ou fermé", "Abierto o cerrado",
           "Activez ou désactivez chaque jour de la semaine selon vos horaires d'ouverture.",
           "Activa o desactiva cada día de la semana según tus horarios de apertura.",
           KitIcon::Calendar},
          {"Heures d'ouverture", "Horario de apertura",
           "Appuyez sur l'heure d'ouverture ou de fermeture pour la modifier.",
           "Pulsa la hora de apertura o de cierre para modificarla.", KitIcon::Clock},
          {"La pause du midi", "La pausa del mediodía",
           "Ajoutez une coupure : vos clients ne verront plus de créneau pendant ce temps, et le "
           "salon rouvre juste après.",
           "Añade un descanso: tus clientes ya no verán citas durante ese rato, y el salón vuelve "
           "a abrir justo después.",
           KitIcon::Block},
          {"Enregistrer", "Guardar",
           "N'oubliez pas d'enregistrer une fois vos horaires configurés.",
           "No olvides guardar una vez configurado tu horario.", KitIcon::StarFilled}}},
        {employeesManagement,
         {{"Ajouter un membre", "Añadir un miembro",
           "Invitez un employé ou un collaborateur à rejoindre votre équipe sur l'app.",
           "Invita a un empleado o colaborador a unirse a tu equipo en la app.", KitIcon::Plus},
          {"Modifier ou archiver", "Editar o archivar",
           "Sur chaque fiche, le crayon modifie le membre et l'archive le retire de l'équipe "
           "sans effacer ses rendez-vous passés.",
           "En cada ficha, el lápiz edita al miembro y archivar lo retira del equipo sin borrar "
           "sus citas pasadas.",
           KitIcon::Team}}},
        {serviceForm,
         {{"Groupe de services", "Grupo de servicios",
           "Regroupez vos services par catégorie (ex. \"Coiffure\", \"Soins\") pour mieux les "
           "organiser dans votre liste et sur votre page publique.",
           "Agrupa tus servicios por categoría (ej. \"Peluquería\", \"Tratamientos\") para "
           "organizarlos mejor en tu lista y en tu página pública.",
           KitIcon::Inbox},
          {"RDV collectif", "Cita colectiva",
           "Activez cette option pour qu'un même créneau puisse accueillir plusieurs clients à "
           "la fois, comme pour un atelier ou un cours collectif. C'est différent du \"groupe de "
           "services\" ci-dessus.",
           "Activa esta opción para que un mismo horario pueda recibir a varios clientes a la "
           "vez, como en un taller o una clase colectiva. Esto es distinto del \"grupo de "
           "servicios\" de arriba.",
           KitIcon::People}}},
        {editProfile,
         {{"Couleurs de marque", "Colores de marca",
           "Personnalisez les couleurs de votre page professionnelle telle qu'elle apparaît pour "
           "vos clients dans l'app.",
           "Personaliza los colores de tu página profesional tal como aparece para tus clientes "
           "en la app.",
           KitIcon::StarFilled},
          {"Aperçu clair", "Vista previa clara",
           "Voici exactement à quoi ressemblera votre page côté client, en thème clair.",
           "Así se verá exactamente tu página del lado del cliente, en tema claro.", KitIcon::Eye},
          {"Aperçu sombre", "Vista previa oscura",
           "Et voici le rendu en thème sombre, si votre client utilise ce mode.",
           "Y así se verá en tema oscuro, si tu cliente usa ese modo.", KitIcon::EyeOff},
          {"Enregistrer", "Guardar",
           "Vos modifications ne sont visibles par vos clients qu'après l'enregistrement.",
           "Tus cambios solo serán visibles para tus clientes después de guardarlos.",
           KitIcon::Star}}},
        {gallery,
         {{"Vos photos", "Tus fotos",
           "Ajoutez jusqu'à 10 photos de vos réalisations : elles s'affichent sur votre page dans "
           "l'application cliente et donnent envie de réserver.",
           "Añade hasta 10 fotos de tus trabajos: aparecen en tu página dentro de la app del "
           "cliente y animan a reservar.",
           KitIcon::Eye}}},
        {loyaltySettings,
         {{"Activer le programme", "Activar el programa",
           "Activez ou désactivez le programme de fidélité pour vos clients.",
           "Activa o desactiva el programa de fidelidad para tus clientes.", KitIcon::StarFilled},
          {"Nombre de visites", "Número de visitas",
           "Définissez le nombre de visites nécessaires avant qu'une récompense soit débloquée.",
           "Define el número de visitas necesarias antes de desbloquear una recompensa.",
           KitIcon::People},
          {"Comptage des visites", "Conteo de visitas",
           "Choisissez comment compter les rendez-vous à plusieurs séances : chaque séance "
           "compte, seule la première, ou seule la dernière.",
           "Elige cómo contar las citas de varias sesiones: cada sesión cuenta, solo la primera, "
           "o solo la última.",
           KitIcon::Calendar},
          {"Récompenses", "Recompensas",
           "Définissez une récompense par défaut, puis ajoutez des récompenses spécifiques à "
           "certains nombres de visites avec le bouton \"Ajouter\" : elles remplacent alors la "
           "récompense par défaut.",
           "Define una recompensa predeterminada y luego añade recompensas específicas para "
           "ciertos números de visitas con el botón \"Agregar\": estas reemplazan a la "
           "recompensa predeterminada.",
           KitIcon::Star}}},
    };
    // Every caller gets the same table by reference; nothing copies it.
    return table;
}

} // namespace

// Walks the table in order, so the ten ids come back as calendarShare first and loyaltySettings
// last.
QList<QLatin1StringView> all()
{
    QList<QLatin1StringView> ids;
    for (const TourText &tour : tours())
        ids.append(tour.id);
    return ids;
}

// Scans the whole table and compares ids by content, so a view built elsewhere with the same
// characters also matches. An id that matches nothing returns an empty list. An id listed twice
// would get both tours' steps back to back, because the loop does not stop at the first match.
QList<CoachMarkStep> steps(QLatin1StringView tourId)
{
    QList<CoachMarkStep> out;
    for (const TourText &tour : tours()) {
        if (tour.id != tourId)
            continue;
        // Each entry becomes one CoachMarkStep, kept in table order, so index n of the result is
        // the n-th text above.
        for (const StepText &text : tour.steps) {
            CoachMarkStep step;
            // Both variants are converted from UTF-8 on every call, which keeps accented letters
            // such as "é" and "ñ" intact. pickText receives the French text first and the Spanish
            // second.
            step.title = pickText(QString::fromUtf8(text.titleFr), QString::fromUtf8(text.titleEs));
            step.body = pickText(QString::fromUtf8(text.bodyFr), QString::fromUtf8(text.bodyEs));
            // Only the title, body and icon are set here. The target, colours and any before-show
            // action stay at their defaults for the calling screen to fill in.
            step.icon = text.icon;
            out.append(step);
        }
    }
    return out;
}

} // namespace brisq::app::ScreenTours
