/*
 * Formats the account screens' messages. Each picks the French or Spanish template through pick
 * and fills its one %1 with the given name, market name or email by QString::arg, so the value
 * lands inside the sentence rather than being appended by the caller.
 */
#include "apps/pro/l10n/messages/AccountMessages.h"

namespace brisq::app {

QString AccountMessages::onboardingWelcomeWithName(const QString &name) const
{
    return pick(QStringLiteral("Bienvenue, %1 !"), QStringLiteral("¡Bienvenido/a, %1!")).arg(name);
}

QString AccountMessages::marketDetectedBody(const QString &marketName) const
{
    return pick(QStringLiteral("Nous avons détecté que votre localisation correspond à %1."),
                QStringLiteral("Detectamos que tu localización corresponde a %1."))
        .arg(marketName);
}

QString AccountMessages::marketContinueWith(const QString &marketName) const
{
    return pick(QStringLiteral("Continuer avec %1"), QStringLiteral("Continuar con %1"))
        .arg(marketName);
}

// The email is placed mid-sentence, before the instruction to click the link and sign in.
QString AccountMessages::signupConfirmEmailBody(const QString &email) const
{
    return pick(QStringLiteral("Nous avons envoyé un lien de confirmation à %1. Cliquez sur ce "
                               "lien pour activer votre compte, puis connectez-vous."),
                QStringLiteral("Hemos enviado un enlace de confirmación a %1. Haz clic en ese "
                               "enlace para activar tu cuenta y luego inicia sesión."))
        .arg(email);
}

} // namespace brisq::app
