#include "backend/gateway/auth/AccountMails.h"

namespace brisq::server::auth {

namespace {

bool isFrench(const QString &market)
{
    return market == QLatin1String("ci");
}

} // namespace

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

} // namespace brisq::server::auth
