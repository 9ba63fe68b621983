#include "backend/gateway/auth/LinkPageTexts.h"

namespace brisq::server::auth {

namespace {

LinkPageTexts frenchTexts(LinkPurpose purpose)
{
    LinkPageTexts t;
    t.language = QStringLiteral("fr");
    t.addressLabel = QStringLiteral("Adresse e-mail");
    t.passwordLabel = QStringLiteral("Mot de passe");
    t.confirmationLabel = QStringLiteral("Confirmer le mot de passe");
    t.passwordHint = QStringLiteral("Au moins 6 caractères");
    t.expiredTitle = QStringLiteral("Ce lien a expiré ou a déjà servi");
    t.expiredBody = QStringLiteral(
        "Si vous avez déjà choisi votre mot de passe, connectez-vous à Brisqueval Pro. Sinon, "
        "demandez un nouveau lien avec « Mot de passe oublié ? » sur l'écran de connexion.");
    t.failureTitle = QStringLiteral("Une erreur est survenue");
    t.failureBody = QStringLiteral("Réessayez dans un instant.");
    switch (purpose) {
    case LinkPurpose::Recovery:
        t.formTitle = QStringLiteral("Nouveau mot de passe");
        t.formIntro = QStringLiteral("Choisissez le nouveau mot de passe du compte %1.");
        t.submit = QStringLiteral("Enregistrer le mot de passe");
        t.doneTitle = QStringLiteral("Mot de passe modifié");
        t.doneBody =
            QStringLiteral("Connectez-vous à Brisqueval Pro avec votre nouveau mot de passe.");
        break;
    case LinkPurpose::Invitation:
        t.formTitle = QStringLiteral("Rejoindre l'équipe");
        t.formIntro =
            QStringLiteral("Choisissez le mot de passe du compte %1 pour accepter l'invitation.");
        t.submit = QStringLiteral("Accepter l'invitation");
        t.doneTitle = QStringLiteral("Invitation acceptée");
        t.doneBody = QStringLiteral(
            "Connectez-vous à Brisqueval Pro avec votre adresse e-mail et ce mot de passe.");
        break;
    case LinkPurpose::Confirmation:
        t.doneTitle = QStringLiteral("Adresse confirmée");
        t.doneBody = QStringLiteral("Vous pouvez maintenant vous connecter à Brisqueval Pro.");
        t.expiredBody = QStringLiteral(
            "Si votre adresse est déjà confirmée, connectez-vous à Brisqueval Pro.");
        break;
    }
    return t;
}

LinkPageTexts spanishTexts(LinkPurpose purpose)
{
    LinkPageTexts t;
    t.language = QStringLiteral("es");
    t.addressLabel = QStringLiteral("Correo");
    t.passwordLabel = QStringLiteral("Contraseña");
    t.confirmationLabel = QStringLiteral("Confirmar contraseña");
    t.passwordHint = QStringLiteral("Al menos 6 caracteres");
    t.expiredTitle = QStringLiteral("Este enlace caducó o ya se usó");
    t.expiredBody = QStringLiteral(
        "Si ya elegiste tu contraseña, inicia sesión en Brisqueval Pro. Si no, pide un nuevo "
        "enlace con «¿Olvidaste tu contraseña?» en la pantalla de inicio de sesión.");
    t.failureTitle = QStringLiteral("Se produjo un error");
    t.failureBody = QStringLiteral("Inténtalo de nuevo en un momento.");
    switch (purpose) {
    case LinkPurpose::Recovery:
        t.formTitle = QStringLiteral("Nueva contraseña");
        t.formIntro = QStringLiteral("Elige la nueva contraseña de la cuenta %1.");
        t.submit = QStringLiteral("Guardar contraseña");
        t.doneTitle = QStringLiteral("Contraseña actualizada");
        t.doneBody = QStringLiteral("Inicia sesión en Brisqueval Pro con tu nueva contraseña.");
        break;
    case LinkPurpose::Invitation:
        t.formTitle = QStringLiteral("Unirte al equipo");
        t.formIntro =
            QStringLiteral("Elige la contraseña de la cuenta %1 para aceptar la invitación.");
        t.submit = QStringLiteral("Aceptar la invitación");
        t.doneTitle = QStringLiteral("Invitación aceptada");
        t.doneBody =
            QStringLiteral("Inicia sesión en Brisqueval Pro con tu correo y esta contraseña.");
        break;
    case LinkPurpose::Confirmation:
        t.doneTitle = QStringLiteral("Correo confirmado");
        t.doneBody = QStringLiteral("Ya puedes iniciar sesión en Brisqueval Pro.");
        t.expiredBody =
            QStringLiteral("Si tu correo ya está confirmado, inicia sesión en Brisqueval Pro.");
        break;
    }
    return t;
}

} // namespace

LinkPageTexts linkPageTexts(MailLanguage language, LinkPurpose purpose)
{
    return language == MailLanguage::French ? frenchTexts(purpose) : spanishTexts(purpose);
}

QString invitationTitle(MailLanguage language)
{
    return language == MailLanguage::French ? QStringLiteral("Rejoindre %1")
                                            : QStringLiteral("Unirte a %1");
}

QString passwordProblemText(MailLanguage language, PasswordProblem problem)
{
    const bool fr = language == MailLanguage::French;
    switch (problem) {
    case PasswordProblem::None:
        return {};
    case PasswordProblem::TooShort:
        return fr ? QStringLiteral("Au moins 6 caractères")
                  : QStringLiteral("Al menos 6 caracteres");
    case PasswordProblem::TooLong:
        return fr ? QStringLiteral("Ce mot de passe est trop long.")
                  : QStringLiteral("Esta contraseña es demasiado larga.");
    case PasswordProblem::Nul:
        break;
    }
    return fr ? QStringLiteral("Ce mot de passe contient un caractère non accepté.")
              : QStringLiteral("Esta contraseña contiene un carácter no admitido.");
}

QString passwordsDifferText(MailLanguage language)
{
    return language == MailLanguage::French ? QStringLiteral("Les mots de passe ne correspondent pas")
                                            : QStringLiteral("Las contraseñas no coinciden");
}

} // namespace brisq::server::auth
