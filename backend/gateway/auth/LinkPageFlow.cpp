/*
 * Serves the pages a mailed link opens when the browser lands on the gateway itself, and the
 * password form those pages post back. Both entry points map the link type to a page purpose and a
 * token rule, then find the account by the token's hash in auth.users. A confirmation link is used
 * as soon as it is opened. A recovery or invitation link is only read when opened and used by a
 * valid form post. Each page's language comes from languageFor; a database error is logged and
 * answered with a generic failure page.
 */
#include "backend/gateway/auth/LinkPageFlow.h"

#include "backend/gateway/auth/AccountMails.h"
#include "backend/gateway/auth/LinkPages.h"
#include "backend/gateway/auth/PasswordRules.h"

#include <QUrl>

namespace brisq::server::auth {

namespace {

// "signup" and "email" both confirm an address. Any other unknown type gives nullopt, which the
// callers answer with a 400 page.
std::optional<LinkPurpose> purposeOf(const QString &type)
{
    if (type == QLatin1String("recovery"))
        return LinkPurpose::Recovery;
    if (type == QLatin1String("invite"))
        return LinkPurpose::Invitation;
    if (type == QLatin1String("signup") || type == QLatin1String("email"))
        return LinkPurpose::Confirmation;
    return std::nullopt;
}

// The account a valid token belongs to, as far as its page needs it.
struct LinkAccount {
    QString email;
    QString market;
    QString salonName; // the inviting salon's (invitations only)
};

// The link's language, else the account's market's, else Spanish.
MailLanguage languageFor(std::optional<MailLanguage> fromLink, const QString &market)
{
    // mailLanguageOf runs even when the link names a language, since value_or's argument is
    // evaluated first.
    return fromLink.value_or(mailLanguageOf(market));
}

HttpReply failurePage(MailLanguage language, const DbError &cause)
{
    // Only the SQL state and message are logged, never the token or the address.
    qWarning("auth: a mailed link's page failed: %s %s", qPrintable(cause.sqlState),
             qPrintable(cause.message));
    // The failure title and body are the same for every purpose, so the Recovery texts serve every
    // link.
    const LinkPageTexts texts = linkPageTexts(language, LinkPurpose::Recovery);
    return messagePage(500, texts, texts.failureTitle, texts.failureBody);
}

HttpReply expiredPage(int status, MailLanguage language, LinkPurpose purpose)
{
    const LinkPageTexts texts = linkPageTexts(language, purpose);
    return messagePage(status, texts, texts.expiredTitle, texts.expiredBody);
}

HttpReply donePage(MailLanguage language, LinkPurpose purpose)
{
    const LinkPageTexts texts = linkPageTexts(language, purpose);
    return messagePage(200, texts, texts.doneTitle, texts.doneBody);
}

HttpReply formPage(int status, MailLanguage language, LinkPurpose purpose,
                   const LinkAccount &account, const QString &error)
{
    const LinkPageTexts texts = linkPageTexts(language, purpose);
    // A name that is only whitespace simplifies to empty and falls back to the purpose's own
    // title. With a French link, "  Le  Salon " gives "Rejoindre Le Salon".
    const QString salon = account.salonName.simplified();
    const QString title = purpose == LinkPurpose::Invitation && !salon.isEmpty()
                              ? invitationTitle(language).arg(salon)
                              : texts.formTitle;
    return passwordFormPage(status, texts, title, account.email, error);
}

// Reads the account holding the valid token; none when the link is used or expired.
Expected<std::optional<LinkAccount>, DbError> accountOf(DbConnection &db, const LinkTokenRule &rule,
                                                        const QString &token)
{
    // $1 is the token's hash, never the token itself. The subquery finds the business name of the
    // owner of the salon whose professional row has the user's id as text; with no such row it is
    // null.
    const DbResult found = db.exec(
        QStringLiteral("select u.email, %1, (select o.business_name from public.professionals p"
                       " join public.professionals o on o.id = p.salon_id"
                       " where p.id = u.id::text) from auth.users u where %2")
            .arg(QLatin1String(kAccountMarketSql), holdsValidToken(rule)),
        {tokenHash(token.toUtf8())});
    if (!found.ok())
        return found.error();
    // Zero rows (a used, expired or unknown token) and more than one row are both treated as no
    // account.
    if (found.rowCount() != 1)
        return std::optional<LinkAccount>();
    return std::optional<LinkAccount>(LinkAccount{found.value(0, 0).value_or(QString()),
                                                  found.value(0, 1).value_or(QString()),
                                                  found.value(0, 2).value_or(QString())});
}

// Uses the token: sets `password` when given, confirms the address. The account's market when
// the token was valid, none when it was used or expired.
Expected<std::optional<QString>, DbError> useToken(DbConnection &db, const LinkTokenRule &rule,
                                                   const QString &token,
                                                   const std::optional<QString> &password)
{
    // One statement checks the token, clears it and sets the password, so two posts of the same
    // form cannot both succeed: the second matches no row. A null $2 keeps the stored hash
    // (confirmation). Otherwise the password is hashed with bcrypt at cost 10. coalesce keeps an
    // earlier confirmation time.
    const DbResult used = db.exec(
        QStringLiteral("update auth.users u set %1 = null,"
                       " encrypted_password = case when $2::text is null then encrypted_password"
                       "  else extensions.crypt($2, extensions.gen_salt('bf', 10)) end,"
                       " email_confirmed_at = coalesce(email_confirmed_at, now()),"
                       " updated_at = now() where %2 returning %3")
            .arg(rule.tokenColumn, holdsValidToken(rule), QLatin1String(kAccountMarketSql)),
        {tokenHash(token.toUtf8()), password ? QVariant(*password) : QVariant()});
    if (!used.ok())
        return used.error();
    if (used.rowCount() != 1)
        return std::optional<QString>();
    return std::optional<QString>(used.scalar().value_or(QString()));
}

// One field of an application/x-www-form-urlencoded body ("+" is a space).
QString formField(const QByteArray &form, QByteArrayView name)
{
    for (const QByteArray &pair : form.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // A pair with no '=' is compared whole and gives an empty value.
        if (QByteArrayView(pair).first(equals < 0 ? pair.size() : equals) != name)
            continue;
        QByteArray value = equals < 0 ? QByteArray() : pair.sliced(equals + 1);
        // '+' is turned into a space before percent-decoding, so an encoded %2B stays a plus:
        // "a+b%2B" becomes "a b+". The first matching field wins, and a missing field gives an
        // empty string.
        value.replace('+', ' ');
        return QUrl::fromPercentEncoding(value);
    }
    return {};
}

} // namespace

HttpReply openLinkPage(DbConnection &db, const QString &type, const QString &token,
                       std::optional<MailLanguage> language)
{
    const std::optional<LinkPurpose> purpose = purposeOf(type);
    const std::optional<LinkTokenRule> rule = linkTokenRuleOf(type);
    const MailLanguage fallback = languageFor(language, QString());
    // An unknown type has no purpose of its own, so it gets the Recovery wording with 400.
    if (!purpose || !rule)
        return expiredPage(400, fallback, LinkPurpose::Recovery);
    // An empty token is refused without a query.
    if (token.isEmpty())
        return expiredPage(403, fallback, *purpose);
    // Confirmation uses its token on a plain GET, with no form in between.
    if (*purpose == LinkPurpose::Confirmation) {
        const Expected<std::optional<QString>, DbError> used =
            useToken(db, *rule, token, std::nullopt);
        if (!used.ok())
            return failurePage(fallback, used.error());
        if (!used.value())
            return expiredPage(403, fallback, *purpose);
        return donePage(languageFor(language, *used.value()), *purpose);
    }
    // Recovery and invitation only read the account here, so a link fetched in advance stays valid
    // for the real visit.
    const Expected<std::optional<LinkAccount>, DbError> account = accountOf(db, *rule, token);
    if (!account.ok())
        return failurePage(fallback, account.error());
    if (!account.value())
        return expiredPage(403, fallback, *purpose);
    return formPage(200, languageFor(language, account.value()->market), *purpose,
                    *account.value(), QString());
}

HttpReply submitLinkPage(DbConnection &db, const QString &type, const QString &token,
                         std::optional<MailLanguage> language, const QByteArray &form)
{
    const std::optional<LinkPurpose> purpose = purposeOf(type);
    const std::optional<LinkTokenRule> rule = linkTokenRuleOf(type);
    const MailLanguage fallback = languageFor(language, QString());
    // Confirmation has no form, so a POST for it is refused like an unknown type.
    if (!purpose || !rule || *purpose == LinkPurpose::Confirmation)
        return expiredPage(400, fallback, purpose.value_or(LinkPurpose::Recovery));
    if (token.isEmpty())
        return expiredPage(403, fallback, *purpose);
    const QString password = formField(form, "password");
    const PasswordProblem problem = newPasswordProblem(password);
    // A password problem is reported ahead of a mismatch with the confirmation field.
    if (problem != PasswordProblem::None || password != formField(form, "confirmation")) {
        // Nothing is used: the form comes back with the reason, while the link is still good.
        const Expected<std::optional<LinkAccount>, DbError> account =
            accountOf(db, *rule, token);
        if (!account.ok())
            return failurePage(fallback, account.error());
        if (!account.value())
            return expiredPage(403, fallback, *purpose);
        const MailLanguage shown = languageFor(language, account.value()->market);
        const QString reason = problem != PasswordProblem::None
                                   ? passwordProblemText(shown, problem)
                                   : passwordsDifferText(shown);
        return formPage(422, shown, *purpose, *account.value(), reason);
    }
    // The form is valid only now, so this is where the token is used and the password is set.
    const Expected<std::optional<QString>, DbError> used = useToken(db, *rule, token, password);
    if (!used.ok())
        return failurePage(fallback, used.error());
    if (!used.value())
        return expiredPage(403, fallback, *purpose);
    return donePage(languageFor(language, *used.value()), *purpose);
}

} // namespace brisq::server::auth
