/*
 * Tests SupabaseConfig, the process-wide holder of the app's backend client. The project comes
 * only from setProject, because the test build names none. init builds the client once, stays
 * retryable after a failure, and restores the session kept in the active preferences. Each test
 * resets the static state on entry and exit, so no client or project leaks between tests.
 */
#include "shared_lib/backend/SupabaseConfig.h"

#include "platform/backend_client/common/BackendError.h"
#include "tests/shared_lib/auth/TestKit.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/GatewayProcess.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace brisq;

namespace {

QCoro::Task<void> initTwiceConcurrently()
{
    // Both tasks are created before either is awaited, so the second init call is made while the
    // first has not finished.
    QCoro::Task<void> a = SupabaseConfig::init();
    QCoro::Task<void> b = SupabaseConfig::init();
    co_await std::move(a);
    co_await std::move(b);
}

} // namespace

// The build of the tests names no hosted project, so the project comes from setProject.
class SupabaseConfigTest : public ::testing::Test {
protected:
    // The state is static, so a reset on both sides keeps one test's client away from the next.
    void SetUp() override { SupabaseConfig::resetForTests(); }
    void TearDown() override { SupabaseConfig::resetForTests(); }
};

TEST_F(SupabaseConfigTest, BuildOfTheTestsNamesNoProject)
{
    EXPECT_FALSE(backend::buildProject().has_value());
    EXPECT_FALSE(SupabaseConfig::project().has_value());
}

TEST_F(SupabaseConfigTest, FailureLeavesItRetryable)
{
    // With no project, init throws a BackendError and leaves nothing half-set: client() still
    // throws. A later setProject followed by init then succeeds.
    EXPECT_THROW(test::await(SupabaseConfig::init()), backend::BackendError);
    EXPECT_FALSE(SupabaseConfig::isInitialized());
    EXPECT_THROW(SupabaseConfig::client(), std::logic_error);

    SupabaseConfig::setProject({QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("k")});
    test::await(SupabaseConfig::init());
    EXPECT_TRUE(SupabaseConfig::isInitialized());
    EXPECT_EQ(SupabaseConfig::client().url(), QUrl(QStringLiteral("http://127.0.0.1:9")));
}

TEST_F(SupabaseConfigTest, RepeatedAndConcurrentCallsInitialiseOnce)
{
    SupabaseConfig::setProject({QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("k")});
    test::await(initTwiceConcurrently());
    // The address is kept so the next init can be shown to reuse the same client rather than make
    // a new one.
    backend::SupabaseClient *first = &SupabaseConfig::client();
    test::await(SupabaseConfig::init());
    EXPECT_EQ(&SupabaseConfig::client(), first);
}

// The program's client keeps the signed-in session in the preferences, under the client's key
// as one JSON text entry (what earlier versions stored, so an update keeps the user signed
// in): the next start restores it, a sign-out removes it.
TEST_F(SupabaseConfigTest, SessionKeptInThePreferencesAcrossARestart)
{
    // This must be created before init so that the client's session storage uses these in-memory
    // preferences.
    test::ScopedPreferences plugins;
    test::GatewayProcess &gateway = test::GatewayProcess::shared();
    const backend::ProjectConfig project{gateway.url(), gateway.anonKey()};
    // The key the client uses for its preferences entry depends on the project url.
    const QString key = backend::SupabaseClient::storageKeyFor(gateway.url());

    SupabaseConfig::setProject(project);
    test::await(SupabaseConfig::init());
    const QVariantMap metadata{{"account_type", "pro"}, {"role", "owner"},
                               {"first_name", "Ana"},   {"last_name", "Mora"},
                               {"business_name", "Salon Ana"}, {"market", "cr"}};
    test::await(SupabaseConfig::client().auth().signUp(test::uniqueEmail("kept"),
                                                        QStringLiteral("secret12"), metadata));
    const std::optional<backend::Session> signedIn =
        SupabaseConfig::client().auth().currentSession();
    ASSERT_TRUE(signedIn.has_value());
    // The session must be a single string entry holding a JSON object with the access and refresh
    // tokens.
    const QVariant entry = plugins.prefs->value(key);
    ASSERT_EQ(entry.typeId(), QMetaType::QString) << "one text entry";
    const QJsonObject stored = QJsonDocument::fromJson(entry.toString().toUtf8()).object();
    EXPECT_EQ(stored.value("access_token").toString(), signedIn->accessToken);
    EXPECT_EQ(stored.value("refresh_token").toString(), signedIn->refreshToken);

    // A reset followed by init reads the same preferences, so the session comes back with the same
    // user and access token.
    SupabaseConfig::resetForTests(); // the program quits and starts again
    SupabaseConfig::setProject(project);
    test::await(SupabaseConfig::init());
    const std::optional<backend::Session> restored =
        SupabaseConfig::client().auth().currentSession();
    ASSERT_TRUE(restored.has_value()) << "restored from the preferences";
    EXPECT_EQ(restored->user.id, signedIn->user.id);
    EXPECT_EQ(restored->accessToken, signedIn->accessToken);

    test::await(SupabaseConfig::client().auth().signOut());
    // Signing out removes the entry outright rather than leaving an empty value.
    EXPECT_FALSE(plugins.prefs->contains(key));
    SupabaseConfig::resetForTests(); // before the preferences go
}
