/*
 * Supplies the texts of the availability-sharing flow, each chosen by pickText between a French
 * and a Spanish literal, so every call returns the wording for the current interface language.
 * Most functions return a fixed message. A few build one from caller data: the day, the slot count
 * with its plural, the service and provider labels, the shared line and the exported file names.
 * Several results keep %1 or %2 placeholders that the caller fills with arg. catalogueTexts lists
 * them all by name and calls the ones that take arguments with sample values.
 */
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/CatalogueTables.h"

namespace brisq::app::share_sheet_text {

namespace svc = shared::tables::services;

// The pattern is handed to formatDate unchanged; the header's example shows the result: "lundi 14
// décembre 2026".
QString dayLabel(QDate day)
{
    return AppLocalizationsX::formatDate(day, QStringLiteral("EEEE d MMMM yyyy"));
}

// Both prefixes end with an article and a space, so the day label is appended as is: "Aucun
// créneau disponible le lundi 14 décembre 2026".
QString noSlotsOn(const QString &dayLabel)
{
    return pickText(QStringLiteral("Aucun créneau disponible le "),
                    QStringLiteral("Sin horarios disponibles el ")) +
           dayLabel;
}

// The number comes first and plural chooses a suffix that begins with a space. The singular and
// plural forms are passed per language, so count 3 gives "3 créneaux disponibles" in French.
QString slotCount(int count)
{
    return QString::number(count) +
           AppLocalizationsX::l10n().plural(
               count,
               {QStringLiteral(" créneau disponible"), QStringLiteral(" créneaux disponibles")},
               {QStringLiteral(" horario disponible"), QStringLiteral(" horarios disponibles")});
}

QString slotsUnreadable()
{
    return pickText(QStringLiteral("Les créneaux n'ont pas pu être lus. Réessayez."),
                    QStringLiteral("No se pudieron leer los horarios. Inténtalo de nuevo."));
}

// providerLabel uses this as its last fallback, when the owner chose no provider and the business
// name is empty.
QString defaultBusinessName()
{
    return pickText(QStringLiteral("Mon organisation"), QStringLiteral("Mi negocio"));
}

QString serviceLabel(const shared::ShareSlotRequest &request)
{
    // An empty request.service means no particular service was chosen, so the label covers every
    // service.
    if (!request.service)
        return pickText(QStringLiteral("Tous les services"), QStringLiteral("Todos los servicios"));
    // The name is read from the service row's name column; a missing or non-string value converts
    // to an empty string and takes the fallback below.
    const QString name = request.service->value(svc::col::name).toString();
    return name.isEmpty() ? common::serviceLabel() : name;
}

// Three cases give four possible fallbacks. A non-owner gets their own name. An owner with a
// chosen provider gets that provider's full name. An owner with no provider gets the business
// name.
QString providerLabel(const shared::AvailabilityShareContext &context,
                      const shared::AvailabilityShareChoice &choice, const QString &ownName,
                      const QString &businessName)
{
    // For a non-owner the choice is never consulted; only ownName matters, falling back on the
    // generic employee word.
    if (!context.role.isOwner) {
        return ownName.isEmpty() ? common::employeeLabel() : ownName;
    }
    // chosenProvider yields a value only when the context and choice resolve to one provider;
    // otherwise control falls through to the business name.
    if (const std::optional<shared::ShareProvider> provider =
            shared::chosenProvider(context, choice)) {
        if (!provider->fullName.isEmpty())
            return provider->fullName;
        // With a provider but no full name, the empty-business fallback is the common organisation
        // word, not defaultBusinessName as in the no-provider case below.
        return businessName.isEmpty() ? common::organisationLabel() : businessName;
    }
    return businessName.isEmpty() ? defaultBusinessName() : businessName;
}

// The label carries both languages and pickText keeps the one for the interface language.
QString labelOf(const shared::ShareLabel &label)
{
    return pickText(label.fr, label.es);
}

QString decorationLabel(const QString &id)
{
    namespace deco = shared::decoration;
    // id is a reference to the decoration constant, so each comparison uses that constant's
    // current value and no copy is made.
    struct Entry {
        const QString &id;
        const char *fr;
        const char *es;
    };
    // Built once on first call. The names are UTF-8 C strings and are converted with fromUtf8 on
    // each match, which keeps accented letters such as "Dégradé" intact.
    static const Entry entries[] = {
        {deco::circles, "Cercles", "Círculos"},   {deco::glow, "Halo", "Halo"},
        {deco::ring, "Anneaux", "Anillos"},       {deco::frame, "Cadre", "Marco"},
        {deco::grid, "Grille", "Cuadrícula"},     {deco::mesh, "Prisme", "Prisma"},
        {deco::waves, "Vagues", "Ondas"},         {deco::dots, "Points", "Puntos"},
        {deco::gradient, "Dégradé", "Degradado"}, {deco::leaf, "Feuille", "Hoja"},
        {deco::flower, "Fleur", "Flor"},
    };
    // A linear scan of the eleven entries; the first entry whose id equals the argument wins.
    for (const Entry &entry : entries) {
        if (entry.id == id)
            return pickText(QString::fromUtf8(entry.fr), QString::fromUtf8(entry.es));
    }
    // Reached for "none", for an empty id and for any id not in the table.
    return pickText(QStringLiteral("Épuré"), QStringLiteral("Limpio"));
}

QString sampleService()
{
    return pickText(QStringLiteral("Coupe & Brushing"), QStringLiteral("Corte y peinado"));
}

QString sampleProvider()
{
    // The same in both languages, which is why its catalogue entry is marked
    // InBothLanguages::Same.
    return QStringLiteral("Awa");
}

QString shareText(const QString &dayLabel, const QString &providerLabel)
{
    // Joins prefix, day and provider with " - ": "Disponibilités du lundi 14 décembre 2026 - Awa".
    return pickText(QStringLiteral("Disponibilités du "), QStringLiteral("Disponibilidades del ")) +
           dayLabel + QStringLiteral(" - ") + providerLabel;
}

QString imageNotCreatedText()
{
    return pickText(QStringLiteral("L'image n'a pas pu être créée. Réessayez."),
                    QStringLiteral("No se pudo crear la imagen. Inténtalo de nuevo."));
}

QString appearanceNotReadText()
{
    return pickText(
        QStringLiteral("L'apparence de l'image n'a pas pu être lue. Réessayez."),
        QStringLiteral("No se pudo leer la apariencia de la imagen. Inténtalo de nuevo."));
}

QString imageFileName(int page)
{
    // page is used as given, so callers pass it counting from 1: imageFileName(1) gives
    // "disponibilites-1.png". share_text::pageCounter, by contrast, adds 1 itself.
    return pickText(QStringLiteral("disponibilites-%1.png"),
                    QStringLiteral("disponibilidad-%1.png"))
        .arg(page);
}

QString imagesSavedText(int count)
{
    // Only a count of exactly 1 drops the number. Every other count, including 0, is written as
    // number plus plural suffix: 3 gives "3 images enregistrées".
    if (count == 1)
        return pickText(QStringLiteral("Image enregistrée"), QStringLiteral("Imagen guardada"));
    return QString::number(count) +
           pickText(QStringLiteral(" images enregistrées"), QStringLiteral(" imágenes guardadas"));
}

QString imageCopiedText()
{
    return pickText(QStringLiteral("Image copiée"), QStringLiteral("Imagen copiada"));
}

// This message and the other failure messages end with a retry prompt in the same language.
QString imagesNotSharedText()
{
    return pickText(QStringLiteral("Les images n'ont pas pu être partagées. Réessayez."),
                    QStringLiteral("No se pudieron compartir las imágenes. Inténtalo de nuevo."));
}

QString shareAvailabilityTitle()
{
    return pickText(QStringLiteral("Partager mes disponibilités"),
                    QStringLiteral("Compartir mis disponibilidades"));
}

QString customiseAppearanceLabel()
{
    return pickText(QStringLiteral("Personnaliser l'apparence de l'image"),
                    QStringLiteral("Personalizar la apariencia de la imagen"));
}

QString previewLabel()
{
    return pickText(QStringLiteral("Aperçu"), QStringLiteral("Vista previa"));
}

QString computingSlotsText()
{
    return pickText(QStringLiteral("Calcul des créneaux…"),
                    QStringLiteral("Calculando los horarios…"));
}

QString automaticColourLabel()
{
    return pickText(QStringLiteral("Automatique"), QStringLiteral("Automático"));
}

QString customiseImageTitle()
{
    return pickText(QStringLiteral("Personnaliser l'image"),
                    QStringLiteral("Personalizar la imagen"));
}

QString formatHeading()
{
    return pickText(QStringLiteral("FORMAT"), QStringLiteral("FORMATO"));
}

QString myStylesHeading()
{
    return pickText(QStringLiteral("MES STYLES"), QStringLiteral("MIS ESTILOS"));
}

QString myStylesHint()
{
    return pickText(
        QStringLiteral("Enregistrez un style pour le retrouver d'un geste, sans le refaire."),
        QStringLiteral("Guarda un estilo para recuperarlo de un toque, sin rehacerlo."));
}

QString saveStyleLabel()
{
    return pickText(QStringLiteral("Enregistrer ce style"), QStringLiteral("Guardar este estilo"));
}

QString themeHeading()
{
    return pickText(QStringLiteral("THÈME"), QStringLiteral("TEMA"));
}

QString styleHeading()
{
    return pickText(QStringLiteral("STYLE"), QStringLiteral("ESTILO"));
}

QString intensityLabel()
{
    return pickText(QStringLiteral("Intensité"), QStringLiteral("Intensidad"));
}

QString intensityResetTooltip()
{
    return pickText(QStringLiteral("Revenir à l'intensité automatique"),
                    QStringLiteral("Volver a la intensidad automática"));
}

QString subtleLabel()
{
    return pickText(QStringLiteral("Discret"), QStringLiteral("Discreto"));
}

QString boldLabel()
{
    return pickText(QStringLiteral("Affirmé"), QStringLiteral("Marcado"));
}

QString mainBackgroundLabel()
{
    return pickText(QStringLiteral("Fond principal"), QStringLiteral("Fondo principal"));
}

QString textColourLabel()
{
    return pickText(QStringLiteral("Texte"), QStringLiteral("Texto"));
}

QString slotsColourLabel()
{
    return pickText(QStringLiteral("Créneaux"), QStringLiteral("Horarios"));
}

QString colourResetTooltip()
{
    return pickText(QStringLiteral("Revenir à la couleur automatique"),
                    QStringLiteral("Volver al color automático"));
}

QString styleColourLabel()
{
    return pickText(QStringLiteral("Style"), QStringLiteral("Estilo"));
}

QString styleColourResetTooltip()
{
    return pickText(QStringLiteral("Revenir à la couleur automatique du style"),
                    QStringLiteral("Volver al color automático del estilo"));
}

QString contrastColourResetTooltip()
{
    return pickText(QStringLiteral("Revenir à la couleur automatique du contraste"),
                    QStringLiteral("Volver al color automático del contraste"));
}

QString coloursHeading()
{
    return pickText(QStringLiteral("COULEURS"), QStringLiteral("COLORES"));
}

QString useBrandColoursLabel()
{
    return pickText(QStringLiteral("Reprendre mes couleurs de marque"),
                    QStringLiteral("Usar los colores de mi marca"));
}

QString typographyHeading()
{
    return pickText(QStringLiteral("TYPOGRAPHIE"), QStringLiteral("TIPOGRAFÍA"));
}

QString textsHeading()
{
    return pickText(QStringLiteral("TEXTES"), QStringLiteral("TEXTOS"));
}

QString sectionTitleLabel()
{
    return pickText(QStringLiteral("Titre de section"), QStringLiteral("Título de sección"));
}

QString footerTextLabel()
{
    return pickText(QStringLiteral("Texte footer"), QStringLiteral("Texto pie de página"));
}

QString optionsHeading()
{
    return pickText(QStringLiteral("OPTIONS"), QStringLiteral("OPCIONES"));
}

QString showSalonNameLabel()
{
    return pickText(QStringLiteral("Afficher le nom du salon"),
                    QStringLiteral("Mostrar el nombre del salón"));
}

QString showSalonPhotoLabel()
{
    return pickText(QStringLiteral("Afficher la photo du salon"),
                    QStringLiteral("Mostrar la foto del salón"));
}

QString showServiceLabel()
{
    return pickText(QStringLiteral("Afficher le service"), QStringLiteral("Mostrar el servicio"));
}

QString showBookingTextLabel()
{
    return pickText(QStringLiteral("Afficher le texte de réservation"),
                    QStringLiteral("Mostrar el texto de reserva"));
}

// A suffix that begins with a space; the caller writes the number before it, as in "6 créneaux par
// image".
QString slotsPerImageSuffix()
{
    return pickText(QStringLiteral(" créneaux par image"), QStringLiteral(" horarios por imagen"));
}

QString noBrandColourText()
{
    return pickText(QStringLiteral("Aucune couleur de marque enregistrée dans votre profil"),
                    QStringLiteral("No hay ningún color de marca guardado en tu perfil"));
}

QString styleLimitText()
{
    // The count of 12 is written into both literals rather than passed as an argument, so each
    // language's string must be edited to change it.
    return pickText(QStringLiteral("Vous avez atteint 12 styles. Supprimez-en un pour en "
                                   "enregistrer un autre."),
                    QStringLiteral("Has alcanzado 12 estilos. Elimina uno para guardar otro."));
}

QString nameStyleTitle()
{
    return pickText(QStringLiteral("Nommer ce style"),
                    QStringLiteral("Ponle nombre a este estilo"));
}

QString myStylePrefix()
{
    // Ends with a space so the caller can append a number or name directly: "Mon style 2".
    return pickText(QStringLiteral("Mon style "), QStringLiteral("Mi estilo "));
}

QString styleNamePlaceholder()
{
    return pickText(QStringLiteral("Sobre, Promotions, Été…"),
                    QStringLiteral("Sobrio, Promociones, Verano…"));
}

QString styleSavedText()
{
    // %1 stays in the result for the caller to fill with the style name using arg;
    // styleAppliedText and deleteStyleQuestion work the same way.
    return pickText(QStringLiteral("Style « %1 » enregistré"),
                    QStringLiteral("Estilo «%1» guardado"));
}

QString styleNotSavedText()
{
    return pickText(QStringLiteral("Le style n'a pas pu être enregistré. Réessayez."),
                    QStringLiteral("No se pudo guardar el estilo. Inténtalo de nuevo."));
}

QString styleAppliedText()
{
    return pickText(QStringLiteral("Style « %1 » appliqué"),
                    QStringLiteral("Estilo «%1» aplicado"));
}

QString deleteStyleQuestion()
{
    return pickText(QStringLiteral("Supprimer « %1 » ?"), QStringLiteral("¿Eliminar «%1»?"));
}

QString styleRemovedText()
{
    return pickText(
        QStringLiteral("Le style est retiré de votre bibliothèque. L'image que vous "
                       "partagez aujourd'hui ne change pas."),
        QStringLiteral("El estilo sale de tu biblioteca. La imagen que compartes hoy no "
                       "cambia."));
}

QString appearanceNotSavedText()
{
    return pickText(QStringLiteral("L'apparence n'a pas pu être enregistrée. Réessayez."),
                    QStringLiteral("No se pudo guardar la apariencia. Inténtalo de nuevo."));
}

QString pageOfText()
{
    // Unlike share_text::pageCounter, this has no spaces around the slash and leaves both
    // placeholders unfilled for the caller.
    return pickText(QStringLiteral("Page %1/%2"), QStringLiteral("Página %1/%2"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // Built once on first call. Each entry pairs a name with a callable; texts that take arguments
    // are wrapped in lambdas with sample values. imagesSavedText is listed twice so that both its
    // singular and its plural branch are read.
    static const CatalogueText texts[] = {
        {"noSlotsOn", [] { return noSlotsOn(QStringLiteral("Awa")); }},
        {"slotCount", [] { return slotCount(3); }},
        {"slotsUnreadable", &slotsUnreadable},
        {"defaultBusinessName", &defaultBusinessName},
        {"decorationLabel", [] { return decorationLabel(QStringLiteral("Awa")); }},
        {"sampleService", &sampleService},
        {"sampleProvider", &sampleProvider, InBothLanguages::Same},
        {"shareText", [] { return shareText(QStringLiteral("Awa"), QStringLiteral("Awa")); }},
        {"imageNotCreatedText", &imageNotCreatedText},
        {"appearanceNotReadText", &appearanceNotReadText},
        {"imageFileName", [] { return imageFileName(1); }},
        {"imagesSavedText", [] { return imagesSavedText(1); }},
        {"imagesSavedTextMany", [] { return imagesSavedText(3); }},
        {"imageCopiedText", &imageCopiedText},
        {"imagesNotSharedText", &imagesNotSharedText},
        {"shareAvailabilityTitle", &shareAvailabilityTitle},
        {"customiseAppearanceLabel", &customiseAppearanceLabel},
        {"previewLabel", &previewLabel},
        {"computingSlotsText", &computingSlotsText},
        {"automaticColourLabel", &automaticColourLabel},
        {"customiseImageTitle", &customiseImageTitle},
        {"formatHeading", &formatHeading},
        {"myStylesHeading", &myStylesHeading},
        {"myStylesHint", &myStylesHint},
        {"saveStyleLabel", &saveStyleLabel},
        {"themeHeading", &themeHeading},
        {"styleHeading", &styleHeading},
        {"intensityLabel", &intensityLabel},
        {"intensityResetTooltip", &intensityResetTooltip},
        {"subtleLabel", &subtleLabel},
        {"boldLabel", &boldLabel},
        {"mainBackgroundLabel", &mainBackgroundLabel},
        {"textColourLabel", &textColourLabel},
        {"slotsColourLabel", &slotsColourLabel},
        {"colourResetTooltip", &colourResetTooltip},
        {"styleColourLabel", &styleColourLabel},
        {"styleColourResetTooltip", &styleColourResetTooltip},
        {"contrastColourResetTooltip", &contrastColourResetTooltip},
        {"coloursHeading", &coloursHeading},
        {"useBrandColoursLabel", &useBrandColoursLabel},
        {"typographyHeading", &typographyHeading},
        {"textsHeading", &textsHeading},
        {"sectionTitleLabel", &sectionTitleLabel},
        {"footerTextLabel", &footerTextLabel},
        {"optionsHeading", &optionsHeading},
        {"showSalonNameLabel", &showSalonNameLabel},
        {"showSalonPhotoLabel", &showSalonPhotoLabel},
        {"showServiceLabel", &showServiceLabel},
        {"showBookingTextLabel", &showBookingTextLabel},
        {"slotsPerImageSuffix", &slotsPerImageSuffix},
        {"noBrandColourText", &noBrandColourText},
        {"styleLimitText", &styleLimitText},
        {"nameStyleTitle", &nameStyleTitle},
        {"myStylePrefix", &myStylePrefix},
        {"styleNamePlaceholder", &styleNamePlaceholder},
        {"styleSavedText", &styleSavedText},
        {"styleNotSavedText", &styleNotSavedText},
        {"styleAppliedText", &styleAppliedText},
        {"deleteStyleQuestion", &deleteStyleQuestion},
        {"styleRemovedText", &styleRemovedText},
        {"appearanceNotSavedText", &appearanceNotSavedText},
        {"pageOfText", &pageOfText},
    };
    // The span refers to the static array, so it stays valid for the program's lifetime.
    return texts;
}

} // namespace brisq::app::share_sheet_text
