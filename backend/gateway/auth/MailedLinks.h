#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QUrl>

#include <optional>

namespace brisq::server::auth {

// How a one-time link's token is stored: its SHA-256 in hex. The token itself only travels in
// the mail.
QString tokenHash(const QByteArray &token);

// The language of an account's mails and of the pages their links open: French for
// Côte d'Ivoire ("ci"), Spanish otherwise (Costa Rica, the default market).
enum class MailLanguage { French, Spanish };
MailLanguage mailLanguageOf(const QString &market);
// "fr" or "es": the `lang` of a mailed link.
QLatin1StringView languageCode(MailLanguage language);
std::optional<MailLanguage> languageOfCode(const QString &code);

// Where a link's token is kept in `auth.users` and how long it is good for.
struct LinkTokenRule {
    QLatin1StringView tokenColumn;  // confirmation_token, recovery_token
    QLatin1StringView sentAtColumn; // when the token was mailed
    QLatin1StringView lifetime;     // an SQL interval
};
// "signup", "email" and "invite" (the staff invitation, whose token is kept as the
// confirmation token) last 24 hours, "recovery" one hour; any other type has none.
std::optional<LinkTokenRule> linkTokenRuleOf(const QString &type);
// SQL: the account `u` holds the still valid token whose hash is $1.
QString holdsValidToken(const LinkTokenRule &rule);

// The mailed link: /auth/v1/verify with the token, the type and the mail's language, and the
// redirect when one is given (the caller keeps only allowed ones).
QString mailedLink(const QUrl &publicUrl, const QByteArray &token, const QString &type,
                   MailLanguage language, const QString &redirect = {});

} // namespace brisq::server::auth
