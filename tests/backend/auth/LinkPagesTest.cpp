// The mailed links opened in a browser on the local backend: the gateway's own pages finish
// the recovery and the confirmation in the mail's language, never showing a token, and say
// clearly when a link was used or has expired.
#include "tests/backend/auth/AuthClient.h"
#include "tests/backend/auth/FreshAccounts.h"
#include "tests/support/LinkBrowser.h"
#include "tests/support/WaitUntil.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace brisq::test;

namespace {

using LinkPages = FreshAccounts;

QJsonObject ownerIn(const QString &market)
{
    return {{QStringLiteral("account_type"), QStringLiteral("pro")},
            {QStringLiteral("first_name"), QStringLiteral("Awa")},
            {QStringLiteral("market"), market}};
}

// Asks a recovery for `email` and gives its mail's link (the mail follows the answer).
QUrl recoveryLinkFor(const AuthClient &auth, const QString &email)
{
    const qsizetype before = auth.outbox().size();
    EXPECT_EQ(auth.post(QStringLiteral("/auth/v1/recover"), {{QStringLiteral("email"), email}})
                  .status,
              200);
    if (!waitUntil([&] { return auth.outbox().size() > before; }, 10000))
        return {};
    return auth.lastLink();
}

QString tokenOf(const QUrl &link)
{
    return QUrlQuery(link).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}

QString textOf(const HttpAnswer &answer)
{
    return QString::fromUtf8(answer.body);
}

// A page never shows the link's token, nor any session.
void expectNoSecrets(const HttpAnswer &page, const QUrl &link)
{
    const QString html = textOf(page);
    EXPECT_FALSE(html.contains(tokenOf(link))) << "the token is not written into the page";
    EXPECT_FALSE(html.contains(QLatin1String("access_token")));
    EXPECT_FALSE(html.contains(QLatin1String("refresh_token")));
}

// The page's headers: HTML, kept out of caches, referrers and frames; no script allowed.
void expectPageHeaders(const HttpAnswer &page)
{
    EXPECT_EQ(page.header("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8"));
    EXPECT_EQ(page.header("Cache-Control"), QByteArrayLiteral("no-store"));
    EXPECT_EQ(page.header("Referrer-Policy"), QByteArrayLiteral("no-referrer"));
    EXPECT_EQ(page.header("X-Frame-Options"), QByteArrayLiteral("DENY"));
    const QByteArray policy = page.header("Content-Security-Policy");
    EXPECT_TRUE(policy.startsWith("default-src 'none'; style-src 'sha256-")) << policy.data();
    EXPECT_TRUE(policy.contains("form-action 'self'")) << policy.data();
    EXPECT_TRUE(policy.contains("frame-ancestors 'none'")) << policy.data();
}

} // namespace

// The reset link of a French and of a Spanish account: the page asks for the new password
// (opening it twice uses nothing), refuses a short or unconfirmed one while the link stays
// good, sets it, and the person signs in with it; the link then says it was used.
TEST_F(LinkPages, TheResetLinkSetsANewPasswordOnAPageInTheMailsLanguage)
{
    AuthClient auth(GatewayProcess::shared());
    struct Case {
        const char *market;
        const char *language;
        QString formTitle;
        QString tooShort;
        QString differ;
        QString done;
        QString expired;
    };
    const Case cases[] = {
        {"ci", "fr", QStringLiteral("Nouveau mot de passe"), QStringLiteral("Au moins 6 caractères"),
         QStringLiteral("Les mots de passe ne correspondent pas"),
         QStringLiteral("Mot de passe modifié"), QStringLiteral("Ce lien a expiré ou a déjà servi")},
        {"cr", "es", QStringLiteral("Nueva contraseña"), QStringLiteral("Al menos 6 caracteres"),
         QStringLiteral("Las contraseñas no coinciden"), QStringLiteral("Contraseña actualizada"),
         QStringLiteral("Este enlace caducó o ya se usó")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.market);
        const QString email = QStringLiteral("reset-%1@salon.test").arg(QLatin1String(c.market));
        ASSERT_EQ(auth.signUp(email, QStringLiteral("old-secret"), ownerIn(QLatin1String(c.market)))
                      .status,
                  200);
        const QUrl link = recoveryLinkFor(auth, email);
        ASSERT_FALSE(tokenOf(link).isEmpty());
        EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("lang")),
                  QLatin1String(c.language));

        for (int open = 0; open < 2; ++open) {
            const HttpAnswer page = openInBrowser(link);
            ASSERT_EQ(page.status, 200) << page.body.constData();
            expectPageHeaders(page);
            expectNoSecrets(page, link);
            EXPECT_TRUE(textOf(page).contains(
                QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(c.language))));
            EXPECT_TRUE(textOf(page).contains(c.formTitle));
            EXPECT_TRUE(textOf(page).contains(QStringLiteral("<form method=\"post\">")))
                << "the form goes back to the link's own address";
            EXPECT_TRUE(textOf(page).contains(email));
        }

        const HttpAnswer tooShort = submitPasswordForm(link, QStringLiteral("abc"),
                                                       QStringLiteral("abc"));
        EXPECT_EQ(tooShort.status, 422);
        EXPECT_TRUE(textOf(tooShort).contains(c.tooShort)) << tooShort.body.constData();
        const HttpAnswer differ = submitPasswordForm(link, QStringLiteral("nouveau secret"),
                                                     QStringLiteral("nouveau secret!"));
        EXPECT_EQ(differ.status, 422);
        EXPECT_TRUE(textOf(differ).contains(c.differ)) << differ.body.constData();
        expectNoSecrets(differ, link);

        // Spaces, "+" and "&" travel as a browser encodes them.
        const QString chosen = QStringLiteral("n0uveau+mot de passe&é");
        const HttpAnswer done = submitPasswordForm(link, chosen, chosen);
        ASSERT_EQ(done.status, 200) << done.body.constData();
        expectPageHeaders(done);
        expectNoSecrets(done, link);
        EXPECT_TRUE(textOf(done).contains(c.done)) << done.body.constData();
        EXPECT_EQ(auth.signIn(email, chosen).status, 200);
        EXPECT_EQ(auth.signIn(email, QStringLiteral("old-secret")).status, 400);

        const HttpAnswer reopened = openInBrowser(link);
        EXPECT_EQ(reopened.status, 403);
        EXPECT_TRUE(textOf(reopened).contains(c.expired)) << reopened.body.constData();
        expectPageHeaders(reopened);
        const HttpAnswer again = submitPasswordForm(link, QStringLiteral("third-secret"),
                                                    QStringLiteral("third-secret"));
        EXPECT_EQ(again.status, 403);
        EXPECT_TRUE(textOf(again).contains(c.expired));
        EXPECT_EQ(auth.signIn(email, chosen).status, 200) << "a used link sets nothing";
    }
}

// A link past its hour, a link without its token and a link of an unknown kind each get a
// clear page; an expired link keeps the mail's language though its account is not read.
TEST_F(LinkPages, ExpiredAndMalformedLinksSaySo)
{
    AuthClient auth(GatewayProcess::shared());
    const QString email = QStringLiteral("late@salon.ci");
    ASSERT_EQ(auth.signUp(email, QStringLiteral("old-secret"), ownerIn(QStringLiteral("ci"))).status,
              200);
    const QUrl link = recoveryLinkFor(auth, email);
    TestDatabase::instance().exec(QStringLiteral("update auth.users set recovery_sent_at ="
                                                 " now() - interval '61 minutes' where email = $1"),
                                  {email});
    const HttpAnswer late = openInBrowser(link);
    EXPECT_EQ(late.status, 403);
    EXPECT_TRUE(textOf(late).contains(QStringLiteral("Ce lien a expiré ou a déjà servi")));
    const HttpAnswer lateForm =
        submitPasswordForm(link, QStringLiteral("too-late-1"), QStringLiteral("too-late-1"));
    EXPECT_EQ(lateForm.status, 403);
    EXPECT_EQ(auth.signIn(email, QStringLiteral("too-late-1")).status, 400);

    QUrl withoutToken = link;
    QUrlQuery query(link);
    query.removeAllQueryItems(QStringLiteral("token"));
    withoutToken.setQuery(query);
    EXPECT_EQ(openInBrowser(withoutToken).status, 403);

    QUrl unknownKind = link;
    query = QUrlQuery(link);
    query.removeAllQueryItems(QStringLiteral("type"));
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("<b>magic</b>"));
    unknownKind.setQuery(query);
    const HttpAnswer unknown = openInBrowser(unknownKind);
    EXPECT_EQ(unknown.status, 400);
    EXPECT_FALSE(textOf(unknown).contains(QLatin1String("<b>")));
}

// A confirmation link opened in a browser confirms the address and says so, without the
// session the API's answer holds; a second opening says the link was used.
TEST_F(LinkPages, TheConfirmationLinkConfirmsOnAPageWithoutTokens)
{
    GatewayProcess gateway(GatewayProcess::Options{true});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient auth(gateway);
    const QString email = QStringLiteral("confirm@salon.cr");
    ASSERT_EQ(auth.signUp(email, QStringLiteral("secret1"), ownerIn(QStringLiteral("cr"))).status,
              200);
    const QUrl link = auth.lastLink();
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("lang")), QStringLiteral("es"));
    const HttpAnswer confirmed = openInBrowser(link);
    ASSERT_EQ(confirmed.status, 200) << confirmed.body.constData();
    expectPageHeaders(confirmed);
    expectNoSecrets(confirmed, link);
    EXPECT_TRUE(textOf(confirmed).contains(QStringLiteral("Correo confirmado")));
    EXPECT_EQ(auth.signIn(email, QStringLiteral("secret1")).status, 200);
    const HttpAnswer again = openInBrowser(link);
    EXPECT_EQ(again.status, 403);
    EXPECT_TRUE(textOf(again).contains(QStringLiteral("Este enlace caducó o ya se usó")));
}

// With an allowed redirect (the product's site, as on a hosted project) the link still
// leads there with the session in the fragment: the pages stand in only where no site is.
TEST_F(LinkPages, AnAllowedRedirectStillTakesTheLinkToTheSite)
{
    GatewayProcess gateway(
        {.extraArguments = {QStringLiteral("--allow-redirect"), QStringLiteral("https://site.test/auth/")}});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient auth(gateway);
    const QString email = QStringLiteral("site@salon.ci");
    ASSERT_EQ(auth.signUp(email, QStringLiteral("secret1"), ownerIn(QStringLiteral("ci"))).status,
              200);
    const qsizetype before = auth.outbox().size();
    ASSERT_EQ(auth.post(QStringLiteral("/auth/v1/recover?redirect_to=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(
                                QStringLiteral("https://site.test/auth/reset-password"))),
                        {{QStringLiteral("email"), email}})
                  .status,
              200);
    ASSERT_TRUE(waitUntil([&] { return auth.outbox().size() > before; }, 10000));
    const HttpAnswer opened = openInBrowser(auth.lastLink());
    EXPECT_EQ(opened.status, 303);
    const QUrl target(QString::fromUtf8(opened.header("Location")));
    EXPECT_EQ(target.host(), QStringLiteral("site.test"));
    EXPECT_EQ(target.path(), QStringLiteral("/auth/reset-password"));
    EXPECT_TRUE(target.fragment().contains(QStringLiteral("type=recovery")));
}
