/*
 * Supplies the words shared by the common widgets and dialogs. Each function passes pickText a
 * French text and its Spanish one, and returns whichever pickText selects. Nothing is cached, so
 * every call asks again. catalogueTexts pairs each function's name with a pointer to it for the
 * catalogue, laid out the same way as the tour texts.
 */
#include "apps/pro/l10n/widgets/WidgetTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::widgettext {

// Show and hide are separate texts, so a password toggle swaps between the two rather than
// building one from the other.
QString showPasswordLabel()
{
    return pickText(QStringLiteral("Afficher le mot de passe"),
                    QStringLiteral("Mostrar la contraseña"));
}

QString hidePasswordLabel()
{
    return pickText(QStringLiteral("Masquer le mot de passe"),
                    QStringLiteral("Ocultar la contraseña"));
}

QString searchLabel()
{
    return pickText(QStringLiteral("Rechercher"), QStringLiteral("Buscar"));
}

QString twoWeeksLabel()
{
    // The 2 is part of the wording, not an argument, so this label fits only a span of exactly two
    // weeks. Another span needs its own text.
    return pickText(QStringLiteral("2 semaines"), QStringLiteral("2 semanas"));
}

QString orWord()
{
    // A bare lowercase word with no surrounding spaces, so the caller supplies the spacing when
    // placing it between two choices.
    return pickText(QStringLiteral("ou"), QStringLiteral("o"));
}

QString clearLabel()
{
    return pickText(QStringLiteral("Effacer"), QStringLiteral("Borrar"));
}

QString chooseColourTitle()
{
    return pickText(QStringLiteral("Choisir une couleur"), QStringLiteral("Elegir un color"));
}

QString recommendedTab()
{
    return pickText(QStringLiteral("Recommandé"), QStringLiteral("Recomendado"));
}

QString paletteTab()
{
    return pickText(QStringLiteral("Palette"), QStringLiteral("Paleta"));
}

QString hexCodeLabel()
{
    return pickText(QStringLiteral("Code hex"), QStringLiteral("Código hex"));
}

QString hideKeyboardLabel()
{
    return pickText(QStringLiteral("Masquer le clavier"), QStringLiteral("Ocultar teclado"));
}

QString servicesLabel()
{
    return pickText(QStringLiteral("Services"), QStringLiteral("Servicios"));
}

QString noResultText()
{
    return pickText(QStringLiteral("Aucun résultat."), QStringLiteral("Sin resultados."));
}

QString confirmSignOutText()
{
    return pickText(QStringLiteral("Voulez-vous vraiment vous déconnecter ?"),
                    QStringLiteral("¿Realmente quieres cerrar sesión?"));
}

QString signedOutText()
{
    return pickText(QStringLiteral("Vous avez été déconnecté"), QStringLiteral("Sesión cerrada"));
}

QString signOutErrorPrefix()
{
    // Both texts end with a colon and a trailing space, and the French also has a space before the
    // colon. The caller appends the error message directly, giving "Error al cerrar sesión: "
    // followed by the message.
    return pickText(QStringLiteral("Erreur lors de la déconnexion : "),
                    QStringLiteral("Error al cerrar sesión: "));
}

QString irreversibleActionText()
{
    return pickText(QStringLiteral("Cette action est irréversible."),
                    QStringLiteral("Esta acción es irreversible."));
}

QString unsavedChangesTitle()
{
    return pickText(QStringLiteral("Modifications non enregistrées"),
                    QStringLiteral("Cambios sin guardar"));
}

QString leaveWithoutSavingQuestion()
{
    return pickText(QStringLiteral("Voulez-vous quitter sans enregistrer ?"),
                    QStringLiteral("¿Quieres salir sin guardar?"));
}

QString stayLabel()
{
    return pickText(QStringLiteral("Rester"), QStringLiteral("Quedarme"));
}

QString leaveWithoutSavingLabel()
{
    return pickText(QStringLiteral("Quitter sans enregistrer"),
                    QStringLiteral("Salir sin guardar"));
}

QString somethingWentWrongTitle()
{
    return pickText(QStringLiteral("Oups, une erreur est survenue"),
                    QStringLiteral("Ups, ha ocurrido un error"));
}

QString checkConnectionText()
{
    return pickText(QStringLiteral("Vérifiez votre connexion et réessayez."),
                    QStringLiteral("Verifica tu conexión e inténtalo de nuevo."));
}

QString ownerOnlyAccessText()
{
    return pickText(QStringLiteral("Accès réservé au propriétaire de l'organisation"),
                    QStringLiteral("Acceso reservado al propietario del negocio"));
}

QString refreshLabel()
{
    return pickText(QStringLiteral("Actualiser"), QStringLiteral("Actualizar"));
}

QString noteNotReadText()
{
    return pickText(QStringLiteral("La note n'a pas pu être lue. Vérifiez votre connexion."),
                    QStringLiteral("No se pudo leer la nota. Verifica tu conexión."));
}

QString minuteLabel()
{
    // Singular and capitalised, with no count inside, so a number of minutes cannot be formed from
    // it.
    return pickText(QStringLiteral("Minute"), QStringLiteral("Minuto"));
}

// The table follows the same static-array pattern as the tour texts: built on the first call and
// kept until exit. Each row's string matches its function's name, and a text missing here stays
// callable but never reaches the catalogue.
std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"showPasswordLabel", &showPasswordLabel},
        {"hidePasswordLabel", &hidePasswordLabel},
        {"searchLabel", &searchLabel},
        {"twoWeeksLabel", &twoWeeksLabel},
        {"orWord", &orWord},
        {"clearLabel", &clearLabel},
        {"chooseColourTitle", &chooseColourTitle},
        {"recommendedTab", &recommendedTab},
        {"paletteTab", &paletteTab},
        {"hexCodeLabel", &hexCodeLabel},
        {"hideKeyboardLabel", &hideKeyboardLabel},
        {"servicesLabel", &servicesLabel},
        {"noResultText", &noResultText},
        {"confirmSignOutText", &confirmSignOutText},
        {"signedOutText", &signedOutText},
        {"signOutErrorPrefix", &signOutErrorPrefix},
        {"irreversibleActionText", &irreversibleActionText},
        {"unsavedChangesTitle", &unsavedChangesTitle},
        {"leaveWithoutSavingQuestion", &leaveWithoutSavingQuestion},
        {"stayLabel", &stayLabel},
        {"leaveWithoutSavingLabel", &leaveWithoutSavingLabel},
        {"somethingWentWrongTitle", &somethingWentWrongTitle},
        {"checkConnectionText", &checkConnectionText},
        {"ownerOnlyAccessText", &ownerOnlyAccessText},
        {"refreshLabel", &refreshLabel},
        {"noteNotReadText", &noteNotReadText},
        {"minuteLabel", &minuteLabel},
    };
    // Converts to a span over all 27 rows, its length taken from the array.
    return texts;
}

} // namespace brisq::app::widgettext
