// Many requests at once through the gateway program, from several accounts, anonymous callers
// and the service role, with failing requests among them: each request acts as its own caller
// only. The database workers reuse their connections, so a role or claim that outlived its
// request would show in the next one on that connection.
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"
#include "tests/support/TestDatabase.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using brisq::test::GatewayProcess;
using brisq::test::HttpAnswer;
using brisq::test::httpCall;
using brisq::test::TestDatabase;

namespace {

// Signed-up accounts per run; with the anonymous caller and the service role added, callers()
// yields kAccounts + 2 = 7 callers, so kRounds rounds send 30 × 7 = 210 requests.
constexpr int kAccounts = 5;
constexpr int kRounds = 30;
// Connections at once: several managers of 6 connections each.
constexpr int kManagers = 4;

// The identity one request is sent with, and what request_identity must report back for it.
struct Caller {
    QByteArray token; // the bearer token; the anon key for anonymous callers
    QString role;
    QString sub; // empty: none
};

// Identity and Singular both call request_identity, and Singular also asks for a single object.
// Failure calls request_failure, which always ends in an error.
enum class Kind { Identity, Failure, Singular };

// Keeps each reply with the caller and kind it was sent for, so all answers can be checked after
// every one has arrived. `caller` points into the vector of callers, which is not resized after
// sending.
struct Sent {
    const Caller *caller;
    Kind kind;
    QNetworkReply *reply;
};

class RequestIsolation : public ::testing::Test {
protected:
    // Starts the shared gateway only if it is not already up; a non-empty string from start() is
    // its error. request_identity reports the database role, auth.uid(), the sub inside the JSON
    // claims and the per-claim setting; nullif turns an unset setting into null. request_failure
    // sets session-wide claims (is_local false) and then casts the returned text to int, so the
    // call errors after the set-up ran.
    static void SetUpTestSuite()
    {
        GatewayProcess &gateway = GatewayProcess::shared();
        const QString started = gateway.isRunning() ? QString() : gateway.start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        TestDatabase &database = TestDatabase::instance();
        database.exec(QStringLiteral(
            "create function public.request_identity() returns json language sql stable as"
            " $$ select json_build_object('role', current_user, 'sub', auth.uid()::text,"
            " 'claims_sub', auth.jwt()->>'sub', 'legacy_sub',"
            " nullif(current_setting('request.jwt.claim.sub', true), '')) $$"));
        database.exec(QStringLiteral(
            "create function public.request_failure() returns int language sql volatile as"
            " $$ select set_config('request.jwt.claims', '{\"sub\":\"leaked\"}', false)::int $$"));
        // Anonymous and signed-in callers need execute rights to reach both functions through the
        // REST path.
        database.exec(QStringLiteral("grant execute on function public.request_identity(),"
                                     " public.request_failure() to anon, authenticated"));
    }

    // Signs up kAccounts fresh accounts, each with a random email so reruns never collide. Each
    // account yields its access token and its user id as the expected sub. The anon key and
    // service role key follow, both without a sub, so the order is accounts first, then anon, then
    // service_role.
    static std::vector<Caller> callers()
    {
        GatewayProcess &gateway = GatewayProcess::shared();
        std::vector<Caller> out;
        for (int i = 0; i < kAccounts; ++i) {
            const QString email = QStringLiteral("iso-%1@example.test")
                                      .arg(QUuid::createUuid().toString(QUuid::Id128));
            const HttpAnswer signedUp = httpCall(
                "POST", QUrl(gateway.url().toString() + QStringLiteral("/auth/v1/signup")),
                {{"apikey", gateway.anonKey().toUtf8()}},
                QJsonDocument(QJsonObject{{"email", email}, {"password", "secret-123"}})
                    .toJson());
            // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
            // value; a failed sign-up still adds a caller, with an empty token.
            EXPECT_EQ(signedUp.status, 200) << signedUp.body.constData();
            out.push_back({signedUp.json()["access_token"].toString().toUtf8(),
                           QStringLiteral("authenticated"),
                           signedUp.json()["user"].toObject()["id"].toString()});
        }
        out.push_back({gateway.anonKey().toUtf8(), QStringLiteral("anon"), {}});
        out.push_back({gateway.serviceRoleKey().toUtf8(), QStringLiteral("service_role"), {}});
        return out;
    }
};

// The apikey header always carries the anon key. The caller is told apart only by the bearer
// token, which for the anonymous caller is that same key. Identity and Singular share one endpoint
// and differ only by the Accept header the test adds.
QNetworkRequest requestFor(const Caller &caller, Kind kind)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    QString path;
    switch (kind) {
    case Kind::Identity:
    case Kind::Singular:
        path = QStringLiteral("/rest/v1/rpc/request_identity");
        break;
    case Kind::Failure:
        path = QStringLiteral("/rest/v1/rpc/request_failure");
        break;
    }
    QNetworkRequest request(QUrl(gateway.url().toString() + path));
    request.setRawHeader("apikey", gateway.anonKey().toUtf8());
    request.setRawHeader("Authorization", "Bearer " + caller.token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}

TEST_F(RequestIsolation, ConcurrentRequestsActOnlyAsTheirOwnCaller)
{
    const std::vector<Caller> everyone = callers();
    ASSERT_EQ(everyone.size(), size_t(kAccounts + 2));
    // QNetworkAccessManager opens up to six connections per host, so four managers allow about 24
    // requests in flight at once.
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    for (int i = 0; i < kManagers; ++i)
        managers.push_back(std::make_unique<QNetworkAccessManager>());

    std::vector<Sent> sent;
    int next = 0;
    // Each round sends one request per caller in the same order, so neighbouring requests, and the
    // requests reusing a database connection, belong to different callers.
    for (int round = 0; round < kRounds; ++round) {
        for (const Caller &caller : everyone) {
            // Every third request of a caller fails after its set-up ran (the failure also
            // tries to set a claim for the whole session); every seventh one has a look at its
            // result before committing.
            const int n = next++;
            // n counts across all requests, and the Failure test wins over Singular. For example,
            // n=10 is Failure although 10 % 7 == 3, and n=17 is Singular. Because there are 7
            // callers, n % 7 equals the caller's position, so Singular requests go only to the
            // fourth caller, a signed-up account.
            const Kind kind = n % 3 == 1   ? Kind::Failure
                              : n % 7 == 3 ? Kind::Singular
                                           : Kind::Identity;
            QNetworkRequest request = requestFor(caller, kind);
            if (kind == Kind::Singular)
                request.setRawHeader("Accept", "application/vnd.pgrst.object+json");
            // Managers are chosen round-robin by n, spreading consecutive requests over different
            // connection pools.
            QNetworkAccessManager &manager = *managers[size_t(n % kManagers)];
            // An empty JSON object calls the function with no arguments.
            sent.push_back({&caller, kind, manager.post(request, QByteArrayLiteral("{}"))});
        }
    }

    QEventLoop loop;
    int left = int(sent.size());
    for (const Sent &s : sent)
        QObject::connect(s.reply, &QNetworkReply::finished, &loop, [&] {
            if (--left == 0)
                loop.quit();
        });
    // A 60-second ceiling: the timer quits the loop even if replies are still pending, and `left`
    // then stays above zero.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // Stops here so unfinished replies are never read.
    ASSERT_EQ(left, 0) << "not every request was answered";

    int identities = 0;
    for (const Sent &s : sent) {
        const int status = s.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = s.reply->readAll();
        // Deletion is deferred to the event loop, so the status and body already read stay usable.
        s.reply->deleteLater();
        const Caller &caller = *s.caller;
        // A failing call must answer 400 and is then skipped; its only lasting effect could be a
        // claim left on its connection, which later identity checks would reveal.
        if (s.kind == Kind::Failure) {
            EXPECT_EQ(status, 400) << body.constData();
            continue;
        }
        // The identity is one row: a singular request accepts it.
        ASSERT_EQ(status, 200) << body.constData();
        const QJsonObject seen = QJsonDocument::fromJson(body).object();
        ++identities;
        EXPECT_EQ(seen["role"].toString(), caller.role) << body.constData();
        // An empty sub becomes JSON null, so anon and service_role must see null in all three sub
        // fields. A "leaked" claim or another account's id left on a connection would not match.
        const QJsonValue sub = caller.sub.isEmpty() ? QJsonValue() : QJsonValue(caller.sub);
        EXPECT_EQ(seen["sub"], sub) << caller.role.toStdString() << " " << body.constData();
        EXPECT_EQ(seen["claims_sub"], sub) << body.constData();
        EXPECT_EQ(seen["legacy_sub"], sub) << body.constData();
    }
    // Guards against the per-reply checks passing vacuously: with n % 3 == 1 skipped, 140 of 210
    // replies are identities, above 30 × 7 / 2 = 105.
    EXPECT_GT(identities, kRounds * int(everyone.size()) / 2);
}

} // namespace
