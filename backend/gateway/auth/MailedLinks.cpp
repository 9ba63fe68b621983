/*
 * Helpers for one-time mailed links: storing a token as a hash, matching markets and codes to mail
 * languages, choosing per link type where the token lives and how long it lasts, the SQL test for
 * a still valid token, and building the link's URL.
 */
#include "backend/gateway/auth/MailedLinks.h"

#include <QCryptographicHash>
#include <QUrlQuery>

namespace brisq::server::auth {

QString tokenHash(const QByteArray &token)
{
    // Lowercase hex of SHA-256, always 64 characters. The same token always gives the same text,
    // so a lookup by the hash of the presented token finds the stored one.
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

MailLanguage mailLanguageOf(const QString &market)
{
    // Only exactly "ci" gives French; empty, unknown or differently cased markets all give
    // Spanish.
    return market == QLatin1String("ci") ? MailLanguage::French : MailLanguage::Spanish;
}

QLatin1StringView languageCode(MailLanguage language)
{
    return language == MailLanguage::French ? QLatin1StringView("fr") : QLatin1StringView("es");
}

// The inverse of languageCode. Any other code, including "FR" or empty, gives nullopt, so the
// caller chooses the fallback.
std::optional<MailLanguage> languageOfCode(const QString &code)
{
    if (code == QLatin1String("fr"))
        return MailLanguage::French;
    if (code == QLatin1String("es"))
        return MailLanguage::Spanish;
    return std::nullopt;
}

std::optional<LinkTokenRule> linkTokenRuleOf(const QString &type)
{
    if (type == QLatin1String("signup") || type == QLatin1String("email") ||
        type == QLatin1String("invite"))
        return LinkTokenRule{QLatin1StringView("confirmation_token"),
                             QLatin1StringView("confirmation_sent_at"),
                             QLatin1StringView("24 hours")};
    if (type == QLatin1String("recovery"))
        return LinkTokenRule{QLatin1StringView("recovery_token"),
                             QLatin1StringView("recovery_sent_at"), QLatin1StringView("1 hour")};
    return std::nullopt;
}

// The column names and the interval are pasted into the SQL, so they must come only from the
// literals in linkTokenRuleOf; only the hash is bound, as $1. For recovery this yields
// u.recovery_token = $1 and u.recovery_sent_at > now() - interval '1 hour' and u.deleted_at is
// null.
QString holdsValidToken(const LinkTokenRule &rule)
{
    return QStringLiteral("u.%1 = $1 and u.%2 > now() - interval '%3' and u.deleted_at is null")
        .arg(rule.tokenColumn, rule.sentAtColumn, rule.lifetime);
}

QString mailedLink(const QUrl &publicUrl, const QByteArray &token, const QString &type,
                   MailLanguage language, const QString &redirect)
{
    QUrl link = publicUrl;
    link.setPath(QStringLiteral("/auth/v1/verify"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(token));
    query.addQueryItem(QStringLiteral("type"), type);
    query.addQueryItem(QStringLiteral("lang"), languageCode(language));
    // The redirect parameter appears only when one is given; an empty redirect leaves it out.
    if (!redirect.isEmpty())
        query.addQueryItem(QStringLiteral("redirect_to"),
                           QString::fromLatin1(QUrl::toPercentEncoding(redirect)));
    link.setQuery(query);
    // FullyEncoded makes the link plain ASCII, fit for a plain-text mail.
    return link.toString(QUrl::FullyEncoded);
}

} // namespace brisq::server::auth
