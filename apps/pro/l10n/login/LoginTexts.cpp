/*
 * Gives the sign-in screen and the forgotten password dialog their wording. Each function hands
 * one French and one Spanish text to pickText and takes no argument, so catalogueTexts can list
 * every one of them by pointer.
 */
#include "apps/pro/l10n/login/LoginTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::logintext {

QString forgotPasswordTitle()
{
    return pickText(QStringLiteral("Mot de passe oublié"), QStringLiteral("Contraseña olvidada"));
}

// The asterisk belongs to the text in both languages, so the label carries it without any other
// markup.
QString emailRequiredLabel()
{
    return pickText(QStringLiteral("Email *"), QStringLiteral("Correo *"));
}

QString checkEmailText()
{
    return pickText(QStringLiteral("Vérifiez votre adresse email et réessayez."),
                    QStringLiteral("Verifica tu dirección de correo e inténtalo de nuevo."));
}

QString wrongCredentialsText()
{
    return pickText(QStringLiteral("Email ou mot de passe incorrect"),
                    QStringLiteral("Correo o contraseña incorrectos"));
}

QString taglineText()
{
    return pickText(QStringLiteral("Fait pour les journées pleines"),
                    QStringLiteral("Hecho para los días llenos"));
}

// Uses a typographic apostrophe, unlike the straight apostrophes elsewhere in these texts, so a
// search for the straight form will not find it.
QString gestureFirstText()
{
    return pickText(QStringLiteral("Le geste d’abord."), QStringLiteral("Primero el gesto."));
}

QString restFollowsText()
{
    return pickText(QStringLiteral("Le reste suit."), QStringLiteral("Lo demás sigue."));
}

// Its Spanish wording is the same as signInLabel's; the two functions stay apart because their
// French wordings differ.
QString signInRuleText()
{
    return pickText(QStringLiteral("Connexion"), QStringLiteral("Iniciar sesión"));
}

// The Spanish greeting is not word for word the French one; both are short welcome lines ending in
// a full stop.
QString welcomeBackTitle()
{
    return pickText(QStringLiteral("Bon retour."), QStringLiteral("Qué bueno verte."));
}

QString waitingForYouText()
{
    return pickText(QStringLiteral("Votre agenda, vos acomptes et vos chiffres vous attendent."),
                    QStringLiteral("Tu agenda, tus anticipos y tus cifras te esperan."));
}

QString workEmailLabel()
{
    return pickText(QStringLiteral("Email professionnel"), QStringLiteral("Correo profesional"));
}

// Keeps the French space before the question mark and the Spanish opening question mark.
QString forgotPasswordLink()
{
    return pickText(QStringLiteral("Mot de passe oublié ?"),
                    QStringLiteral("¿Olvidaste tu contraseña?"));
}

QString signInLabel()
{
    return pickText(QStringLiteral("Se connecter"), QStringLiteral("Iniciar sesión"));
}

QString createProAccountLabel()
{
    return pickText(QStringLiteral("Créer un compte Pro"), QStringLiteral("Crear una cuenta Pro"));
}

QString sessionExpiredText()
{
    return pickText(QStringLiteral("Votre session a expiré. Reconnectez-vous."),
                    QStringLiteral("Tu sesión expiró. Inicia sesión de nuevo."));
}

QString unexpectedErrorText()
{
    return pickText(QStringLiteral("Une erreur inattendue est survenue. Veuillez réessayer."),
                    QStringLiteral("Ocurrió un error inesperado. Por favor intenta de nuevo."));
}

QString proAccountNotFoundText()
{
    return pickText(QStringLiteral("Compte professionnel non trouvé"),
                    QStringLiteral("Cuenta profesional no encontrada"));
}

QString resetEmailSentText()
{
    return pickText(
        QStringLiteral("Email de réinitialisation envoyé. Vérifiez votre boîte mail."),
        QStringLiteral("Correo de restablecimiento enviado. Revisa tu bandeja de entrada."));
}

std::span<const CatalogueText> catalogueTexts()
{
    // The entries follow the header's order, one for each of the 18 functions; a text added above
    // reaches the catalogue only once it has an entry here.
    static const CatalogueText texts[] = {
        {"forgotPasswordTitle", &forgotPasswordTitle},
        {"emailRequiredLabel", &emailRequiredLabel},
        {"checkEmailText", &checkEmailText},
        {"wrongCredentialsText", &wrongCredentialsText},
        {"taglineText", &taglineText},
        {"gestureFirstText", &gestureFirstText},
        {"restFollowsText", &restFollowsText},
        {"signInRuleText", &signInRuleText},
        {"welcomeBackTitle", &welcomeBackTitle},
        {"waitingForYouText", &waitingForYouText},
        {"workEmailLabel", &workEmailLabel},
        {"forgotPasswordLink", &forgotPasswordLink},
        {"signInLabel", &signInLabel},
        {"createProAccountLabel", &createProAccountLabel},
        {"sessionExpiredText", &sessionExpiredText},
        {"unexpectedErrorText", &unexpectedErrorText},
        {"proAccountNotFoundText", &proAccountNotFoundText},
        {"resetEmailSentText", &resetEmailSentText},
    };
    return texts;
}

} // namespace brisq::app::logintext
