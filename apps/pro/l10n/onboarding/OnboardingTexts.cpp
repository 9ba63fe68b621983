/*
 * Holds the onboarding pages' strings as free functions, each passing a French and then a Spanish
 * version to pickText, and lists them in a static catalogue table. The long sentences are built
 * from adjacent literals that the compiler joins, so source line breaks never reach the text.
 */
#include "apps/pro/l10n/onboarding/OnboardingTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::onboardingtext {

QString spaceReadyTourText()
{
    return pickText(QStringLiteral("Votre espace Brisqueval Pro est prêt. Voici un tour "
                                   "rapide des fonctions essentielles pour bien "
                                   "démarrer."),
                    QStringLiteral("Tu espacio Brisqueval Pro está listo. Aquí tienes un "
                                   "recorrido rápido por las funciones esenciales."));
}

QString allReadyTitle()
{
    return pickText(QStringLiteral("Tout est prêt !"), QStringLiteral("¡Todo listo!"));
}

QString startWithServicesText()
{
    return pickText(QStringLiteral("Commencez par ajouter vos services et configurer "
                                   "vos disponibilités. Vos clients pourront alors "
                                   "réserver en ligne."),
                    QStringLiteral("Empieza por agregar tus servicios y configurar "
                                   "tus disponibilidades. Tus clientes podrán "
                                   "entonces reservar en línea."));
}

QString openMySpaceLabel()
{
    return pickText(QStringLiteral("Accéder à mon espace"), QStringLiteral("Acceder a mi espacio"));
}

// Uses the same pattern as the other catalogues: a function-local static array of
// name-and-function pairs, seen through a span that stays valid after return. A text missing from
// this list is absent from the span.
std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"spaceReadyTourText", &spaceReadyTourText},
        {"allReadyTitle", &allReadyTitle},
        {"startWithServicesText", &startWithServicesText},
        {"openMySpaceLabel", &openMySpaceLabel},
    };
    return texts;
}

} // namespace brisq::app::onboardingtext
