/*
 * Supplies the market choice screen's texts, each a French and Spanish pair resolved by pickText
 * to the interface language. catalogueTexts lists all seven under string keys for the catalogue.
 */
#include "apps/pro/l10n/market/MarketTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::markettext {

QString marketDetectedTitle()
{
    return pickText(QStringLiteral("Marché détecté"), QStringLiteral("Mercado detectado"));
}

// Ends with a space and no market name, so the caller must append the name after it;
// continueWithPrefix works the same way.
QString locationMatchesPrefix()
{
    return pickText(QStringLiteral("Nous avons détecté que votre localisation correspond à "),
                    QStringLiteral("Detectamos que tu localización corresponde a "));
}

QString changeMarketLabel()
{
    return pickText(QStringLiteral("Changer de marché"), QStringLiteral("Cambiar de mercado"));
}

QString selectMarketHeading()
{
    return pickText(QStringLiteral("Sélectionnez votre marché"),
                    QStringLiteral("Selecciona tu mercado"));
}

// The two adjacent literals in each language are joined at compile time into one sentence.
QString choiceIsFinalText()
{
    return pickText(QStringLiteral("Ce choix est définitif. Il ne pourra pas être modifié "
                                   "depuis l'application après la création de votre "
                                   "compte."),
                    QStringLiteral("Esta elección es definitiva. No podrá modificarse desde "
                                   "la aplicación después de crear tu cuenta."));
}

QString continueWithPrefix()
{
    return pickText(QStringLiteral("Continuer avec "), QStringLiteral("Continuar con "));
}

QString choiceNotSavedText()
{
    return pickText(QStringLiteral("Votre choix n'a pas pu être enregistré. Réessayez."),
                    QStringLiteral("No se pudo guardar tu elección. Inténtalo de nuevo."));
}

// Static array built once on first call; the span refers to it and so stays valid after returning.
std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"marketDetectedTitle", &marketDetectedTitle},
        {"locationMatchesPrefix", &locationMatchesPrefix},
        {"changeMarketLabel", &changeMarketLabel},
        {"selectMarketHeading", &selectMarketHeading},
        {"choiceIsFinalText", &choiceIsFinalText},
        {"continueWithPrefix", &continueWithPrefix},
        {"choiceNotSavedText", &choiceNotSavedText},
    };
    return texts;
}

} // namespace brisq::app::markettext
