#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "platform/backend_client/testkit/MemorySessionStorage.h"
#include "tests/support/Async.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::backend;
using brisq::test::await;

namespace {

QCoro::Task<QList<Session>> refreshTwiceAtOnce(AuthClient &auth)
{
    QCoro::Task<Session> a = auth.refreshSession();
    QCoro::Task<Session> b = auth.refreshSession();
    QList<Session> out;
    out << co_await std::move(a);
    out << co_await std::move(b);
    co_return out;
}

QVariantMap proMetadata()
{
    return {{"account_type", "pro"}, {"role", "owner"},         {"first_name", "Ana"},
            {"last_name", "Mora"},   {"full_name", "Ana Mora"}, {"business_name", "Salon Ana"},
            {"market", "cr"}};
}

class AuthFlowTest : public ::testing::Test {
protected:
    AuthOptions options(SessionStorage *storage)
    {
        AuthOptions o;
        o.storage = storage;
        o.clock = &clock;
        return o;
    }
    // Records every state the client delivers to a listener.
    void listen(AuthClient &auth)
    {
        auth.onAuthStateChange(&context, [this](const AuthState &s) { events << s; });
    }
    QList<AuthChangeEvent> eventKinds()
    {
        QCoreApplication::processEvents();
        QList<AuthChangeEvent> out;
        for (const AuthState &s : events)
            out << s.event;
        return out;
    }

    testkit::ManualClock clock{QDateTime::currentDateTimeUtc(), false};
    QObject context;
    QList<AuthState> events;
};

} // namespace

TEST_F(AuthFlowTest, StateSequenceThroughSignInRefreshExpiryAndSignOut)
{
    testkit::MemorySessionStorage prefs;
    auto client = test::makeGatewayClient(false, options(&prefs));
    AuthClient &auth = client->auth();
    await(client->initialize());
    listen(auth);

    const QString email = test::uniqueEmail("seq");
    const AuthResponse up =
        await(auth.signUp(email, "secret12", proMetadata(), "https://site.test/auth/confirmed"));
    ASSERT_TRUE(up.session.has_value()) << "the local backend confirms at once";
    EXPECT_EQ(up.user->email, email);
    EXPECT_EQ(up.user->userMetadata.value("business_name").toString(), "Salon Ana");

    // Requests now carry the user's token: the access rules let them read their own row.
    const auto own = await(client->from("professionals")
                               .select("id, market")
                               .eq("id", up.user->id)
                               .maybeSingle()
                               .execute());
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->value("market").toString(), "cr");

    // Nothing to do far from expiry; within the margin the tick's work refreshes.
    const QString firstRefresh = auth.currentSession()->refreshToken;
    await(auth.refreshIfExpiring());
    EXPECT_EQ(auth.currentSession()->refreshToken, firstRefresh);
    clock.setNow(auth.currentSession()->expiresAt.addSecs(-10));
    await(auth.refreshIfExpiring());
    EXPECT_NE(auth.currentSession()->refreshToken, firstRefresh);
    EXPECT_TRUE(prefs.read(SupabaseClient::storageKeyFor(client->url()))
                    .contains(auth.currentSession()->refreshToken))
        << "the stored session follows the refresh";

    // A second client restores the stored session and rotates its token: the first one's
    // token is spent, so its next refresh is refused and ends in a sign-out.
    testkit::MemorySessionStorage copy;
    const QString key = SupabaseClient::storageKeyFor(client->url());
    copy.write(key, prefs.read(key));
    auto other = test::makeGatewayClient(false, options(&copy));
    await(other->initialize());
    ASSERT_TRUE(other->auth().currentSession().has_value()) << "restored at start";
    await(other->auth().refreshSession());
    EXPECT_THROW(await(auth.refreshSession()), AuthError);
    EXPECT_FALSE(auth.currentSession().has_value());
    EXPECT_FALSE(prefs.contains(key));

    EXPECT_EQ(eventKinds(), (QList<AuthChangeEvent>{
                                AuthChangeEvent::InitialSession, AuthChangeEvent::SignedIn,
                                AuthChangeEvent::TokenRefreshed, AuthChangeEvent::SignedOut}));
    EXPECT_FALSE(events.first().session.has_value());
    EXPECT_TRUE(events[1].session.has_value());

    // Sign-in again, update the metadata, sign out.
    events.clear();
    clock.setNow(QDateTime::currentDateTimeUtc());
    await(auth.signInWithPassword(email, "secret12"));
    const User updated =
        await(auth.updateUser({std::nullopt, QVariantMap{{"first_name", "Anita"}}}));
    EXPECT_EQ(updated.userMetadata.value("first_name").toString(), "Anita");
    EXPECT_EQ(auth.currentUser()->userMetadata.value("first_name").toString(), "Anita");
    await(auth.resetPasswordForEmail(email, "https://site.test/auth/reset-password"));
    await(auth.signOut());
    EXPECT_FALSE(auth.currentSession().has_value());
    EXPECT_EQ(eventKinds(),
              (QList<AuthChangeEvent>{AuthChangeEvent::SignedIn, AuthChangeEvent::UserUpdated,
                                      AuthChangeEvent::SignedOut}));
}

TEST_F(AuthFlowTest, TwoCallersShareOneRefresh)
{
    auto transport = std::make_shared<test::RecordingTransport>();
    auto client = test::makeGatewayClient(false, options(nullptr), transport);
    await(client->auth().signUp(test::uniqueEmail("race"), "secret12", proMetadata()));
    const int before = transport->count("/auth/v1/token");

    const QList<Session> both = await(refreshTwiceAtOnce(client->auth()));
    EXPECT_EQ(transport->count("/auth/v1/token"), before + 1);
    EXPECT_EQ(both[0].accessToken, both[1].accessToken);
    EXPECT_EQ(client->auth().currentSession()->refreshToken, both[0].refreshToken);
}

TEST_F(AuthFlowTest, RefusalsAreTypedAndChangeNothing)
{
    auto client = test::makeGatewayClient(false, options(nullptr));
    AuthClient &auth = client->auth();
    const QString email = test::uniqueEmail("refusal");
    await(auth.signUp(email, "secret12", proMetadata()));
    await(auth.signOut());

    const struct {
        const char *name;
        std::function<QCoro::Task<AuthResponse>()> call;
        QStringList codes;
        int status;
    } cases[] = {
        {"wrong password",
         [&] { return auth.signInWithPassword(email, "wrong-one"); },
         {"invalid_credentials"},
         400},
        {"second sign-up",
         [&] { return auth.signUp(email, "secret12", proMetadata()); },
         {"user_already_exists", "email_exists"},
         422},
    };
    for (const auto &c : cases) {
        try {
            await(c.call());
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const AuthError &e) {
            EXPECT_TRUE(c.codes.contains(e.code())) << c.name << ": " << e.text().toStdString();
            EXPECT_EQ(e.status(), c.status) << c.name;
            EXPECT_FALSE(e.message().toLower().contains("email")) << c.name;
        }
        EXPECT_FALSE(auth.currentSession().has_value()) << c.name;
    }
}

TEST_F(AuthFlowTest, NetworkTroubleKeepsTheSessionAndSignOutStillClearsIt)
{
    testkit::MemorySessionStorage prefs;
    auto client = test::makeGatewayClient(false, options(&prefs));
    await(client->auth().signUp(test::uniqueEmail("offline"), "secret12", proMetadata()));
    const QString key = SupabaseClient::storageKeyFor(client->url());

    // The same stored session, for a backend that cannot be reached (same host, dead port).
    const QUrl dead(QStringLiteral("http://127.0.0.1:1"));
    const auto offline = test::makeClient(dead, QStringLiteral("anon"), options(&prefs));
    ASSERT_EQ(SupabaseClient::storageKeyFor(dead), key);
    await(offline->initialize());
    ASSERT_TRUE(offline->auth().currentSession().has_value());

    EXPECT_THROW(await(offline->auth().refreshSession()), NetworkError);
    EXPECT_TRUE(offline->auth().currentSession().has_value()) << "kept for the next try";
    EXPECT_TRUE(prefs.contains(key));

    EXPECT_NO_THROW(await(offline->auth().signOut()));
    EXPECT_FALSE(offline->auth().currentSession().has_value());
    EXPECT_FALSE(prefs.contains(key));
}
