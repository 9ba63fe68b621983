/*
 * Returns the fixed words of the sign-up screens, each chosen by pickText between a French and a
 * Spanish literal for the interface language. No function takes an argument. catalogueTexts
 * exposes all thirteen of them by name for the catalogue.
 */
#include "apps/pro/l10n/signup/SignupTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::signuptext {

QString signupTitle()
{
    // The trailing "Pro" stays the same in both languages.
    return pickText(QStringLiteral("Inscription Pro"), QStringLiteral("Registro Pro"));
}

QString checkYourEmailTitle()
{
    return pickText(QStringLiteral("Vérifiez votre e-mail"), QStringLiteral("Verifica tu correo"));
}

QString checkSpamHint()
{
    return pickText(QStringLiteral("Pensez à vérifier vos courriers indésirables."),
                    QStringLiteral("No olvides revisar tu carpeta de correo no deseado."));
}

QString goToSignInLabel()
{
    return pickText(QStringLiteral("Aller à la connexion"), QStringLiteral("Ir a iniciar sesión"));
}

QString attachPositionLabel()
{
    return pickText(QStringLiteral("Joindre la position actuelle de cet appareil au salon"),
                    QStringLiteral("Adjuntar la ubicación actual de este dispositivo al salón"));
}

QString selectServicesPrompt()
{
    return pickText(QStringLiteral("Sélectionnez les services que vous proposez"),
                    QStringLiteral("Selecciona los servicios que ofreces"));
}

QString offerPetServicesQuestion()
{
    return pickText(QStringLiteral("Proposez-vous des services pour animaux ?"),
                    QStringLiteral("¿Ofreces servicios para animales?"));
}

QString acceptTermsLabel()
{
    // acceptTermsRequiredText quotes this label word for word inside guillemets, so a change to
    // either wording must be made in both.
    return pickText(QStringLiteral("J'accepte les CGU de Brisqueval"),
                    QStringLiteral("Acepto los TyC de Brisqueval"));
}

QString createMyProAccountLabel()
{
    return pickText(QStringLiteral("Créer mon compte Pro"), QStringLiteral("Crear mi cuenta Pro"));
}

QString acceptTermsRequiredText()
{
    // The French quote has spaces inside the guillemets and the Spanish one does not, which
    // follows each language's typography.
    return pickText(
        QStringLiteral("Cochez « J'accepte les CGU de Brisqueval » pour créer votre compte."),
        QStringLiteral("Marca «Acepto los TyC de Brisqueval» para crear tu cuenta."));
}

QString phoneRequiredText()
{
    return pickText(QStringLiteral("Numéro de téléphone requis"),
                    QStringLiteral("Número de teléfono requerido"));
}

QString invalidFormatText()
{
    // A generic message with no field named, so it can serve any field whose format check fails.
    return pickText(QStringLiteral("Format invalide"), QStringLiteral("Formato inválido"));
}

QString emailRequiredText()
{
    return pickText(QStringLiteral("Email requis"), QStringLiteral("Email requerido"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // Built once on first call. Each entry passes a function pointer directly, since none of these
    // texts needs sample arguments.
    static const CatalogueText texts[] = {
        {"signupTitle", &signupTitle},
        {"checkYourEmailTitle", &checkYourEmailTitle},
        {"checkSpamHint", &checkSpamHint},
        {"goToSignInLabel", &goToSignInLabel},
        {"attachPositionLabel", &attachPositionLabel},
        {"selectServicesPrompt", &selectServicesPrompt},
        {"offerPetServicesQuestion", &offerPetServicesQuestion},
        {"acceptTermsLabel", &acceptTermsLabel},
        {"createMyProAccountLabel", &createMyProAccountLabel},
        {"acceptTermsRequiredText", &acceptTermsRequiredText},
        {"phoneRequiredText", &phoneRequiredText},
        {"invalidFormatText", &invalidFormatText},
        {"emailRequiredText", &emailRequiredText},
    };
    // The span points into static storage and so stays valid after the call.
    return texts;
}

} // namespace brisq::app::signuptext
