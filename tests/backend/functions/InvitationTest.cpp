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

// An owner's calls are bounded per hour, refusals included (an address already taken would
// otherwise tell, call after call, who has an account); past the bound a call makes nothing,
// whatever address it names.
TEST_F(Invitation, AnOwnersInvitationsAreBoundedPerHour)
{
    const Account owner = users().signUpOwner();
    const QString first = freshEmail(QStringLiteral("staff"));
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        const bool again = n > 0 && n < 10; // the first address again: "email_taken"
        const HttpAnswer answer =
            invoke(owner.token, QStringLiteral("create-employee"),
                   invitation(n == 0 || again ? first : freshEmail(QStringLiteral("staff"))));
        ASSERT_EQ(answer.status, 200) << answer.body.constData();
        EXPECT_EQ(answer.json().value(QLatin1String("error")).toString(),
                  again ? QStringLiteral("email_taken") : QString());
    }

    const qint64 accounts = count(QStringLiteral("select count(*) from auth.users"));
    const qsizetype mails = outbox().size();
    for (const QString &email : {freshEmail(QStringLiteral("staff")), first}) {
        const HttpAnswer past =
            invoke(owner.token, QStringLiteral("create-employee"), invitation(email));
        EXPECT_EQ(past.status, 429);
        EXPECT_EQ(
            past.json(),
            (QJsonObject{{QStringLiteral("code"), QStringLiteral("rate_limited_staff_invitation")},
                         {QStringLiteral("message"),
                          QStringLiteral("At most 20 staff invitations an hour.")}}));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from auth.users")), accounts);
    EXPECT_EQ(outbox().size(), mails);

    const HttpAnswer otherSalon =
        invoke(users().signUpOwner().token, QStringLiteral("create-employee"),
               invitation(freshEmail(QStringLiteral("staff"))));
    EXPECT_EQ(otherSalon.status, 200) << otherSalon.body.constData();
}

// Once the client's mails are spent, an address with an account gets the very answer of one
// without (the mails' refusal comes before the address is looked at), and each of these calls
// still counts towards the owner's bound. A call that sends no mail spends none.
TEST_F(Invitation, SpentMailsAnswerAlikeForEveryAddressAndEachCallCounts)
{
    GatewayProcess gateway({.maxMails = 1});
    ASSERT_EQ(gateway.start(), QString());
    const GatewayUsers here(gateway);
    const Account owner = here.signUpOwner();
    const auto create = [&](const QString &email) {
        return invoke(owner.token, QStringLiteral("create-employee"), invitation(email), here);
    };
    ASSERT_EQ(create(owner.email).json().value(QLatin1String("error")).toString(),
              QStringLiteral("email_taken"));
    const QString member = freshEmail(QStringLiteral("staff"));
    const HttpAnswer invited = create(member); // the client's one mail
    ASSERT_EQ(invited.status, 200) << invited.body.constData();
    ASSERT_FALSE(invited.json().contains(QLatin1String("error"))) << invited.body.constData();

    struct Case {
        const char *what;
        QString email;
    };
    const Case cases[] = {
        {"an address without an account", freshEmail(QStringLiteral("staff"))},
        {"the member just invited", member},
        {"the owner's address in capitals", owner.email.toUpper()},
    };
    const QJsonObject refusal{
        {QStringLiteral("code"), QStringLiteral("over_email_send_rate_limit")},
        {QStringLiteral("message"), QStringLiteral("Email rate limit exceeded")}};
    for (int n = 2; n < 20; ++n) {
        const Case &c = cases[n % std::size(cases)];
        SCOPED_TRACE(c.what);
        const HttpAnswer answer = create(c.email);
        EXPECT_EQ(answer.status, 429) << answer.body.constData();
        EXPECT_EQ(answer.json(), refusal);
    }

    EXPECT_EQ(create(freshEmail(QStringLiteral("staff"))).json().value(QLatin1String("code")),
              QStringLiteral("rate_limited_staff_invitation"))
        << "each of the 20 calls counted";
    EXPECT_EQ(count(QStringLiteral("select count(*) from public.professionals"
                                   " where salon_id = $1 and id <> $1"),
                    {owner.id}),
              1);
}

// The invited members' sessions share the salon's pace of full-number client searches: 30
// numbers an hour for the salon as a whole, each member still at most 10. Past it, a number
// with an account is refused exactly as one without, and nobody is linked; a number the salon
// already searched still answers.
TEST_F(Invitation, InvitedStaffShareTheSalonsPhoneSearchPace)
{
    const Account owner = users().signUpOwner();
    QList<QByteArray> members{owner.token};
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(invoke(owner.token, QStringLiteral("create-employee"),
                         invitation(freshEmail(QStringLiteral("staff"))))
                      .status,
                  200);
        const QUrl link = lastLink();
        const HttpAnswer session =
            users().call("GET", link.path() + QLatin1Char('?') + link.query());
        ASSERT_EQ(session.status, 200) << session.body.constData();
        members.append(session.json().value(QLatin1String("access_token")).toString().toUtf8());
    }
    TestDatabase::instance().exec(
        QStringLiteral(
            "insert into public.clients (id, full_name, phone) values ($1, 'Known', $2)"),
        {owner.id + QStringLiteral("-client"), QStringLiteral("0711 000 999")});
    const auto search = [&](const QByteArray &member, const QString &number) {
        return users().call(
            "POST", QStringLiteral("/rest/v1/rpc/search_clients"), member,
            QJsonDocument(QJsonObject{{QStringLiteral("p_query"), number}}).toJson());
    };
    const auto number = [](int n) { return QStringLiteral("0711000%1").arg(n, 3, 10, QChar('0')); };
    // The owner and two members: ten new numbers each.
    for (int n = 0; n < 30; ++n)
        ASSERT_EQ(search(members[n / 10], number(n)).status, 200) << n;

    struct Case {
        const char *what;
        int member;
        QString number;
        int status;
    };
    const Case cases[] = {
        {"a number with an account", 3, QStringLiteral("0711 000 999"), 400},
        {"a number without", 3, number(998), 400},
        {"the owner's own number again", 0, number(4), 200},
        {"a number another member searched", 3, number(15), 200},
    };
    QByteArray refusal;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer = search(members[c.member], c.number);
        EXPECT_EQ(answer.status, c.status) << answer.body.constData();
        if (c.status != 400)
            continue;
        EXPECT_EQ(answer.json().value(QLatin1String("message")).toString(),
                  QStringLiteral("rate_limited_phone_search"));
        if (!refusal.isEmpty()) {
            EXPECT_EQ(answer.body, refusal) << "the same refusal whatever the number";
        }
        refusal = answer.body;
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from private.salon_client_links"
                                   " where salon_id = $1"),
                    {owner.id}),
              0);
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
