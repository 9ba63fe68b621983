/*
 * Builds the subject and body of the sign-up confirmation, password recovery and staff invitation
 * mails. The language is French or Spanish, chosen by mailLanguageOf from the account's market.
 * The file also holds the SQL expression that finds that market. Bodies use CRLF line ends and end
 * with the link passed in.
 */
#include "backend/gateway/auth/AccountMails.h"

#include "backend/gateway/auth/MailedLinks.h"

namespace brisq::server::auth {

namespace {

// Any language other than French, including whatever an unknown market maps to, gets the Spanish
// text.
bool isFrench(const QString &market)
{
    return mailLanguageOf(market) == MailLanguage::French;
}

} // namespace

// Yields the first non-empty value of three: the salon member's market, the client's market, then
// the sign-up metadata's market. nullif turns an empty column into null so that coalesce skips it.
// The user id is cast to text to match those tables' ids.
const char *const kAccountMarketSql =
    "coalesce(nullif((select p.market from public.professionals p where p.id = u.id::text), ''),"
    " nullif((select c.market from public.clients c where c.id = u.id::text), ''),"
    " u.raw_user_meta_data ->> 'market')";

AccountMail confirmationMail(const QString &market, const QString &link)
{
    if (isFrench(market))
        return {QStringLiteral("Confirmez votre inscription"),
                QStringLiteral("Suivez ce lien pour confirmer votre compte :\r\n%1").arg(link)};
    return {QStringLiteral("Confirma tu registro"),
            QStringLiteral("Sigue este enlace para confirmar tu cuenta:\r\n%1").arg(link)};
}

AccountMail recoveryMail(const QString &market, const QString &link)
{
    if (isFrench(market))
        return {QStringLiteral("Réinitialisez votre mot de passe"),
                QStringLiteral("Suivez ce lien pour réinitialiser le mot de passe de votre "
                               "compte :\r\n%1")
                    .arg(link)};
    return {QStringLiteral("Restablece tu contraseña"),
            QStringLiteral("Sigue este enlace para restablecer la contraseña de tu cuenta:\r\n%1")
                .arg(link)};
}

AccountMail invitationMail(const QString &market, const QString &firstName,
                           const QString &salonName, const QString &link)
{
    const bool french = isFrench(market);
    // One line: the name goes into the mail's subject header.
    QString salon = salonName.simplified();
    // simplified() trims the name and collapses its whitespace, newlines included: " Le\n Salon "
    // becomes "Le Salon". A name made only of spaces ends up empty and gets the default.
    if (salon.isEmpty())
        salon = french ? QStringLiteral("Votre salon") : QStringLiteral("Tu salón");
    // The multi-argument arg() fills %1, %2 and %3 in one pass, so a "%2" typed inside the first
    // name stays as typed.
    if (french)
        return {QStringLiteral("Invitation à rejoindre %1 sur Brisqueval Pro").arg(salon),
                QStringLiteral("Bonjour %1,\r\n\r\n%2 vous invite à rejoindre son équipe sur "
                               "Brisqueval Pro.\r\nSuivez ce lien pour accepter l'invitation et "
                               "choisir votre mot de passe :\r\n%3\r\n\r\nCe lien est valable "
                               "24 heures.")
                    .arg(firstName, salon, link)};
    return {QStringLiteral("Invitación para unirte a %1 en Brisqueval Pro").arg(salon),
            QStringLiteral("Hola %1,\r\n\r\n%2 te invita a unirte a su equipo en Brisqueval "
                           "Pro.\r\nSigue este enlace para aceptar la invitación y elegir tu "
                           "contraseña:\r\n%3\r\n\r\nEste enlace es válido durante 24 horas.")
                .arg(firstName, salon, link)};
}

} // namespace brisq::server::auth
