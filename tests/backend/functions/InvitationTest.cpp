// "create-employee": the staff account, its row, the invitation and the refusals.
#include "tests/support/LinkBrowser.h"
#include "tests/backend/functions/AccountFunctionsFixture.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace brisq::test {
namespace {

class Invitation : public AccountFunctionsFixture {};

TEST_F(Invitation, InvitedStaffSetsAPasswordFromTheOutboxLinkAndSignsIn)
{
    const Account owner = users().signUpOwner();
    const QString email = freshEmail(QStringLiteral("staff"));
    const HttpAnswer created =
        invoke(owner.token, QStringLiteral("create-employee"),
               invitation(QStringLiteral("  ") + email.toUpper() + QStringLiteral(" ")));
    ASSERT_EQ(created.status, 200) << created.body.constData();
    ASSERT_FALSE(created.json().contains(QLatin1String("error"))) << created.body.constData();
    const QString staffId = created.json().value(QLatin1String("user_id")).toString();

    const server::DbResult row = TestDatabase::instance().exec(
        QStringLiteral("select salon_id, role, full_name, market, active, archived"
                       " from public.professionals where id = $1"),
        {staffId});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0), owner.id);
    EXPECT_EQ(row.value(0, 1), QStringLiteral("employee"));
    EXPECT_EQ(row.value(0, 2), QStringLiteral("Mariam Traoré"));
    EXPECT_EQ(row.value(0, 3), QStringLiteral("ci"));
    EXPECT_EQ(row.value(0, 4), QStringLiteral("t"));
    EXPECT_EQ(row.value(0, 5), QStringLiteral("f"));

    EXPECT_EQ(users().signIn(email, QStringLiteral("anything")).status, 400)
        << "no password before the invitation is accepted";

    const QString mail = outbox().last();
    ASSERT_TRUE(mail.contains(QStringLiteral("To: ") + email)) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("Bonjour Mariam"))) << "in the salon's language";
    EXPECT_TRUE(mail.contains(QStringLiteral("Salon Awa")));
    const QUrl link = lastLink();
    EXPECT_EQ(link.query().contains(QStringLiteral("type=invite")), true);
    const QString pathAndQuery = link.path() + QLatin1Char('?') + link.query();
    const HttpAnswer accepted = users().call("GET", pathAndQuery);
    ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
    const QByteArray session =
        accepted.json().value(QLatin1String("access_token")).toString().toUtf8();

    const HttpAnswer passwordSet = users().call(
        "PUT", QStringLiteral("/auth/v1/user"), session,
        QJsonDocument(QJsonObject{{QStringLiteral("password"), QStringLiteral("chosen-pass")}})
            .toJson(QJsonDocument::Compact));
    ASSERT_EQ(passwordSet.status, 200) << passwordSet.body.constData();
    const HttpAnswer signedIn = users().signIn(email, QStringLiteral("chosen-pass"));
    ASSERT_EQ(signedIn.status, 200) << signedIn.body.constData();
    EXPECT_EQ(signedIn.json()
                  .value(QLatin1String("user"))
                  .toObject()
                  .value(QLatin1String("id"))
                  .toString(),
              staffId);

    EXPECT_EQ(users().call("GET", pathAndQuery).status, 403) << "the link works once";
}

// The invitation's link opened in a browser: a page in the salon's language, naming the salon
// (escaped, whatever its name holds), where the member chooses a password and so accepts; they
// sign in with it, and the link then says it was used.
TEST_F(Invitation, TheLinkOpensAPageWhereTheMemberChoosesAPassword)
{
    const Account owner = users().signUpOwner();
    TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set business_name = $1 where id = $2"),
        {QStringLiteral("<script>alert(\"x\")</script> & 'Awa'"), owner.id});
    const QString email = freshEmail(QStringLiteral("staff"));
    const HttpAnswer created =
        invoke(owner.token, QStringLiteral("create-employee"), invitation(email));
    ASSERT_EQ(created.status, 200) << created.body.constData();
    const QUrl link = lastLink();
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("lang")), QStringLiteral("fr"));

    const HttpAnswer page = openInBrowser(link);
    ASSERT_EQ(page.status, 200) << page.body.constData();
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains(QStringLiteral(
        "Rejoindre &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;Awa&#39;")))
        << page.body.constData();
    EXPECT_FALSE(html.contains(QLatin1String("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Accepter l&#39;invitation")));
    EXPECT_FALSE(html.contains(
        QUrlQuery(link).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded)));
    EXPECT_EQ(page.header("Cache-Control"), QByteArrayLiteral("no-store"));

    const HttpAnswer accepted =
        submitPasswordForm(link, QStringLiteral("chosen-pass"), QStringLiteral("chosen-pass"));
    ASSERT_EQ(accepted.status, 200) << accepted.body.constData();
    EXPECT_TRUE(QString::fromUtf8(accepted.body).contains(QStringLiteral("Invitation acceptée")));
    EXPECT_EQ(users().signIn(email, QStringLiteral("chosen-pass")).status, 200);

    const HttpAnswer reopened = openInBrowser(link);
    EXPECT_EQ(reopened.status, 403);
    EXPECT_TRUE(QString::fromUtf8(reopened.body)
                    .contains(QStringLiteral("Ce lien a expiré ou a déjà servi")));
}

TEST_F(Invitation, RefusalsComeAsASuccessfulReplyWithTheirCode)
{
    const Account owner = users().signUpOwner();
    const QString staffEmail = freshEmail(QStringLiteral("staff"));
    const HttpAnswer first =
        invoke(owner.token, QStringLiteral("create-employee"), invitation(staffEmail));
    ASSERT_EQ(first.status, 200);
    const QByteArray staffToken = tokenFor(first.json().value(QLatin1String("user_id")).toString());

    struct Case {
        const char *what;
        QByteArray caller;
        QJsonObject body;
        const char *code;
    };
    const Case cases[] = {
        {"a staff member invites", staffToken, invitation(freshEmail(QStringLiteral("x"))),
         "not_owner"},
        {"the address of an account", owner.token, invitation(owner.email.toUpper()),
         "email_taken"},
        {"the address just invited", owner.token, invitation(staffEmail), "email_taken"},
        {"an owner's role", owner.token,
         invitation(freshEmail(QStringLiteral("x")), QStringLiteral("owner")), "invalid_role"},
        {"no address", owner.token, invitation(QStringLiteral("not-an-address")), "invalid_email"},
    };
    const qint64 accounts = count(QStringLiteral("select count(*) from auth.users"));
    const qsizetype mails = outbox().size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer = invoke(c.caller, QStringLiteral("create-employee"), c.body);
        EXPECT_EQ(answer.status, 200) << answer.body.constData();
        EXPECT_EQ(answer.json(),
                  (QJsonObject{{QStringLiteral("error"), QString::fromLatin1(c.code)}}));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from auth.users")), accounts);
    EXPECT_EQ(outbox().size(), mails) << "no invitation for a refusal";
}

TEST_F(Invitation, CallsNeedAUserTokenAKnownNameAndAJsonBody)
{
    const Account owner = users().signUpOwner();
    struct Case {
        const char *what;
        QByteArray method;
        QString name;
        QByteArray bearer;
        QByteArray body;
        int status;
    };
    const Case cases[] = {
        {"anonymous key only", "POST", QStringLiteral("create-employee"), {}, "{}", 401},
        {"service key as the token",
         "POST",
         QStringLiteral("delete-account"),
         users().gateway().serviceRoleKey().toUtf8(),
         {},
         401},
        {"forged token", "POST", QStringLiteral("delete-account"), "a.b.c", {}, 401},
        {"unknown function", "POST", QStringLiteral("send-sms"), owner.token, "{}", 404},
        {"GET", "GET", QStringLiteral("create-employee"), owner.token, {}, 405},
        {"not JSON", "POST", QStringLiteral("create-employee"), owner.token, "not json", 400},
    };
    const qint64 accounts = count(QStringLiteral("select count(*) from auth.users"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer =
            users().call(c.method, QStringLiteral("/functions/v1/") + c.name, c.bearer, c.body);
        EXPECT_EQ(answer.status, c.status) << answer.body.constData();
        EXPECT_TRUE(QJsonDocument::fromJson(answer.body).isObject()) << answer.body.constData();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from auth.users")), accounts)
        << "the service key never deletes an account through a function";
}

} // namespace
} // namespace brisq::test
