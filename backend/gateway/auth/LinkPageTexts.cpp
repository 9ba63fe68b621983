/*
 * Supplies the texts for the link pages and password errors, each written once in French and once
 * in Spanish. Say chooses between the two by the language given. linkPageTexts fills the labels
 * and failure texts shared by every purpose, then the form and done texts that differ by purpose.
 */
#include "backend/gateway/auth/LinkPageTexts.h"

namespace brisq::server::auth {

namespace {

// One text in both languages, side by side; the language picks.
class Say {
public:
    // Only French is singled out: every other MailLanguage value gets the Spanish text.
    explicit Say(MailLanguage language)
        : m_french(language == MailLanguage::French)
    {
    }
    QString operator()(const char16_t *french, const char16_t *spanish) const
    {
        // Each literal is null-terminated, which is how fromUtf16 finds the end of the text when
        // no length is given.
        return QString::fromUtf16(m_french ? french : spanish);
    }

private:
    bool m_french;
};

} // namespace

LinkPageTexts linkPageTexts(MailLanguage language, LinkPurpose purpose)
{
    const Say say(language);
    LinkPageTexts t;
    // The language code for the page, such as its lang attribute, rather than visible text.
    t.language = say(u"fr", u"es");
    t.addressLabel = say(u"Adresse e-mail", u"Correo");
    t.passwordLabel = say(u"Mot de passe", u"Contraseña");
    t.confirmationLabel = say(u"Confirmer le mot de passe", u"Confirmar contraseña");
    // Worded the same as the TooShort message below, so the hint and the error agree.
    t.passwordHint = say(u"Au moins 6 caractères", u"Al menos 6 caracteres");
    t.expiredTitle = say(u"Ce lien a expiré ou a déjà servi", u"Este enlace caducó o ya se usó");
    t.expiredBody = say(u"Si vous avez déjà choisi votre mot de passe, connectez-vous à "
                        u"Brisqueval Pro. Sinon, demandez un nouveau lien avec « Mot de passe "
                        u"oublié ? » sur l'écran de connexion.",
                        u"Si ya elegiste tu contraseña, inicia sesión en Brisqueval Pro. Si no, "
                        u"pide un nuevo enlace con «¿Olvidaste tu contraseña?» en la pantalla de "
                        u"inicio de sesión.");
    t.failureTitle = say(u"Une erreur est survenue", u"Se produjo un error");
    t.failureBody = say(u"Réessayez dans un instant.", u"Inténtalo de nuevo en un momento.");
    switch (purpose) {
    case LinkPurpose::Recovery:
        t.formTitle = say(u"Nouveau mot de passe", u"Nueva contraseña");
        // %1 is a placeholder for the account's address.
        t.formIntro = say(u"Choisissez le nouveau mot de passe du compte %1.",
                          u"Elige la nueva contraseña de la cuenta %1.");
        t.submit = say(u"Enregistrer le mot de passe", u"Guardar contraseña");
        t.doneTitle = say(u"Mot de passe modifié", u"Contraseña actualizada");
        t.doneBody = say(u"Connectez-vous à Brisqueval Pro avec votre nouveau mot de passe.",
                         u"Inicia sesión en Brisqueval Pro con tu nueva contraseña.");
        break;
    case LinkPurpose::Invitation:
        t.formTitle = say(u"Rejoindre l'équipe", u"Unirte al equipo");
        t.formIntro = say(u"Choisissez le mot de passe du compte %1 pour accepter l'invitation.",
                          u"Elige la contraseña de la cuenta %1 para aceptar la invitación.");
        t.submit = say(u"Accepter l'invitation", u"Aceptar la invitación");
        t.doneTitle = say(u"Invitation acceptée", u"Invitación aceptada");
        t.doneBody = say(u"Connectez-vous à Brisqueval Pro avec votre adresse e-mail et ce mot "
                         u"de passe.",
                         u"Inicia sesión en Brisqueval Pro con tu correo y esta contraseña.");
        break;
    // No form texts are set, since a confirmation page is never a form. The expired text is
    // replaced because there is no password to choose.
    case LinkPurpose::Confirmation:
        t.doneTitle = say(u"Adresse confirmée", u"Correo confirmado");
        t.doneBody = say(u"Vous pouvez maintenant vous connecter à Brisqueval Pro.",
                         u"Ya puedes iniciar sesión en Brisqueval Pro.");
        t.expiredBody = say(u"Si votre adresse est déjà confirmée, connectez-vous à Brisqueval Pro.",
                            u"Si tu correo ya está confirmado, inicia sesión en Brisqueval Pro.");
        break;
    }
    return t;
}

QString invitationTitle(MailLanguage language)
{
    // %1 takes the inviting salon's name (see formPage).
    return Say(language)(u"Rejoindre %1", u"Unirte a %1");
}

QString passwordProblemText(MailLanguage language, PasswordProblem problem)
{
    const Say say(language);
    switch (problem) {
    case PasswordProblem::None:
        // No problem gives an empty text.
        return {};
    case PasswordProblem::TooShort:
        return say(u"Au moins 6 caractères", u"Al menos 6 caracteres");
    case PasswordProblem::TooLong:
        return say(u"Ce mot de passe est trop long.", u"Esta contraseña es demasiado larga.");
    case PasswordProblem::Nul:
        // Nul leaves the switch to the character message below, as any value not listed here
        // would.
        break;
    }
    return say(u"Ce mot de passe contient un caractère non accepté.",
               u"Esta contraseña contiene un carácter no admitido.");
}

QString passwordsDifferText(MailLanguage language)
{
    return Say(language)(u"Les mots de passe ne correspondent pas", u"Las contraseñas no coinciden");
}

} // namespace brisq::server::auth
