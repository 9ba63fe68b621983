/*
 * Runs `AuthProvider` and `AuthEmailMetadata` against a gateway process and a test database. It
 * covers a professional's sign-up, the metadata it sends, the professionals row the backend
 * creates, failure codes, sign-out, and syncing user metadata. Helpers read back the client's
 * recorded HTTP requests and query rows directly as superuser. Most cases share
 * `GatewayProcess::shared()` and use unique e-mails so accounts never collide, while one starts
 * its own gateway that requires confirmation. The metadata cases first sign up so that a session
 * exists to update.
 */
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/auth/AuthEmailMetadata.h"
#include "shared_lib/auth/VoluntarySignOut.h"

#include "platform/plugins/PluginRegistry.h"
#include "shared_lib/config/SiteConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/search/SearchFolding.h"
#include "tests/shared_lib/auth/TestKit.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::GatewayClient;
using brisq::test::GatewayProcess;

namespace {

// A fully filled owner form. Cases change single fields of it, and the eight-character password
// passes where "12345" is refused.
ProSignUp salonForm(const QString &email)
{
    ProSignUp f;
    f.email = email;
    f.password = QStringLiteral("secret12");
    f.firstName = QStringLiteral("Ana");
    f.lastName = QStringLiteral("Mora");
    f.businessName = QStringLiteral("Salón Ana");
    f.phone = QStringLiteral("8888 1234");
    f.cedula = QStringLiteral("3-101-123456");
    f.categories = {QStringLiteral("Coiffure"), QStringLiteral("Barbier")};
    f.province = QStringLiteral("San José");
    f.canton = QStringLiteral("Escazú");
    f.district = QStringLiteral("San Rafael");
    f.fullAddress = QStringLiteral("200 m norte de la iglesia");
    f.googleMapsLink = QStringLiteral("https://maps.app.goo.gl/abc");
    f.market = QStringLiteral("cr");
    f.acceptsPets = true;
    return f;
}

const backend::HttpRequest *lastRequest(const test::RecordingTransport &t, const QByteArray &method,
                                        const QString &pathSuffix)
{
    // The scan runs from the newest request backwards, so the most recent match is returned, or
    // null when none matches. The path is compared by suffix, so any base path before it does not
    // matter.
    for (qsizetype i = t.requests.size() - 1; i >= 0; --i) {
        const backend::HttpRequest &r = t.requests.at(i);
        if (r.method == method && r.url.path().endsWith(pathSuffix))
            return &r;
    }
    return nullptr;
}

QJsonObject sentData(const backend::HttpRequest &request)
{
    // The user metadata sits under the body's "data" object. A missing body or key yields an empty
    // object.
    return QJsonDocument::fromJson(request.body).object().value(QLatin1String("data")).toObject();
}

// One row of professionals as text, by superuser.
QMap<QString, server::DbValue> professionalRow(const QString &id)
{
    // Columns are cast to text so booleans, jsonb arrays and numbers compare as plain strings, for
    // example "true" and "9.9187".
    const server::DbResult r = test::TestDatabase::instance().exec(
        QStringLiteral("select role, salon_id, first_name, full_name, business_name, phone, "
                       "province, canton, district, market, accepts_pets::text, "
                       "categories::text, latitude::text "
                       "from public.professionals where id = $1"),
        {id});
    QMap<QString, server::DbValue> row;
    // Unless exactly one row came back, the map stays empty, which the callers treat as no row.
    for (qsizetype c = 0; r.rowCount() == 1 && c < r.columns().size(); ++c)
        row.insert(r.columns().at(c), r.value(0, c));
    return row;
}

QString userId(backend::SupabaseClient &client)
{
    const auto &session = client.auth().currentSession();
    // Empty when the client holds no session.
    return session ? session->user.id : QString();
}

} // namespace

TEST(AuthProviderTest, SignUpSendsTheProfileAndTheBackendMakesTheOwnerRow)
{
    GatewayClient c(GatewayProcess::shared());
    AuthProvider auth(*c.client);
    QList<bool> loadingSeen;
    // Declared after `loadingSeen`, this context is destroyed first, which disconnects the lambda
    // before the list it appends to goes away.
    QObject watching; // the slot's context: gone before `loadingSeen`
    QObject::connect(&auth, &AuthProvider::changed, &watching,
                     [&] { loadingSeen << auth.isLoading(); });

    ProSignUp form = salonForm(test::uniqueEmail("signup"));
    form.position = platform::GeoPosition{9.9187, -84.1397, -1, {}};
    ASSERT_TRUE(await(auth.signUpPro(form)));
    EXPECT_TRUE(auth.isAuthenticated()) << "the local backend confirms at once";
    EXPECT_FALSE(auth.isLoading());
    EXPECT_TRUE(auth.errorCode().isEmpty());
    // Loading must be seen raised on the first change and lowered on the last.
    ASSERT_GE(loadingSeen.size(), 2);
    EXPECT_TRUE(loadingSeen.first());
    EXPECT_FALSE(loadingSeen.last());

    const backend::HttpRequest *request = lastRequest(*c.transport, "POST", "/auth/v1/signup");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(QUrlQuery(request->url).queryItemValue("redirect_to", QUrl::FullyDecoded),
              siteUrl() + "/auth/confirmed");
    const QJsonObject data = sentData(*request);
    // Both key lists are sorted so the comparison ignores order but still fails on any extra or
    // missing key, out of the nineteen expected.
    QStringList keys = data.keys();
    keys.sort();
    QStringList expectedKeys{"account_type",     "role",          "first_name",    "last_name",
                             "full_name",        "business_name", "phone",         "cedula",
                             "province",         "canton",        "district",      "full_address",
                             "google_maps_link", "categories",    "search_tokens", "market",
                             "accepts_pets",     "latitude",      "longitude"};
    expectedKeys.sort();
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(data.value("account_type"), "pro");
    EXPECT_EQ(data.value("role"), "owner");
    EXPECT_EQ(data.value("full_name"), "Ana Mora");
    EXPECT_EQ(data.value("phone"), "8888 1234");
    EXPECT_EQ(data.value("categories"), QJsonArray({"Coiffure", "Barbier"}));
    // The tokens are built from the business name, first and last names, the three address levels
    // and the categories, in that order.
    EXPECT_EQ(data.value("search_tokens").toVariant().toStringList(),
              buildProSearchTokens({"Salón Ana", "Ana", "Mora", "San José", "Escazú", "San Rafael",
                                    "Coiffure", "Barbier"}));
    EXPECT_EQ(data.value("accepts_pets"), true);
    EXPECT_DOUBLE_EQ(data.value("latitude").toDouble(), 9.9187);
    EXPECT_DOUBLE_EQ(data.value("longitude").toDouble(), -84.1397);

    const QString id = userId(*c.client);
    const auto row = professionalRow(id);
    ASSERT_FALSE(row.isEmpty()) << "no professionals row for the new account";
    EXPECT_EQ(row.value("role"), "owner");
    // An owner's salon id is the owner's own user id.
    EXPECT_EQ(row.value("salon_id"), id);
    EXPECT_EQ(row.value("business_name"), "Salón Ana");
    EXPECT_EQ(row.value("full_name"), "Ana Mora");
    EXPECT_EQ(row.value("canton"), "Escazú");
    EXPECT_EQ(row.value("market"), "cr");
    EXPECT_EQ(row.value("accepts_pets"), "true");
    // The text form of the jsonb array, with a space after the comma.
    EXPECT_EQ(row.value("categories"), R"(["Coiffure", "Barbier"])");
    EXPECT_EQ(row.value("latitude"), "9.9187");
}

// With e-mail confirmation required the sign-up succeeds without a session, and the row is
// there already (the splash and the sign-in screen refuse accounts without one).
TEST(AuthProviderTest, SignUpAwaitingConfirmationSucceedsWithoutSession)
{
    GatewayProcess confirming({.requireEmailConfirmation = true});
    // `start()` returns an empty string on success, and otherwise a message that the assertion
    // prints.
    ASSERT_EQ(confirming.start(), QString());
    GatewayClient c(confirming);
    AuthProvider auth(*c.client);

    ProSignUp form = salonForm(test::uniqueEmail("confirm"));
    // With the last name cleared, the full name must be sent as "Ana" without a trailing space.
    form.lastName.clear(); // full name "Ana", trimmed
    ASSERT_TRUE(await(auth.signUpPro(form)));
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_TRUE(auth.errorCode().isEmpty());

    const QJsonObject data = sentData(*lastRequest(*c.transport, "POST", "/auth/v1/signup"));
    EXPECT_EQ(data.value("full_name"), "Ana");
    EXPECT_FALSE(data.contains("latitude")) << "no position, no coordinates";
    EXPECT_FALSE(data.contains("longitude"));

    // Without a session there is no user id, so the row is found through `auth.users` by e-mail.
    const server::DbResult r = test::TestDatabase::instance().exec(
        QStringLiteral("select p.business_name from public.professionals p "
                       "join auth.users u on u.id::text = p.id where u.email = $1"),
        {form.email});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.scalar(), "Salón Ana");
}

TEST(AuthProviderTest, FailedSignUpsLeaveTheirCodeAndASuccessClearsIt)
{
    // The taken address is registered through its own client, which is gone before the cases run.
    const QString taken = test::uniqueEmail("taken");
    {
        GatewayClient first(GatewayProcess::shared());
        ASSERT_TRUE(await(AuthProvider(*first.client).signUpPro(salonForm(taken))));
    }
    struct Case {
        const char *name;
        QString email;
        QString password;
        bool offline;
        QString expected;
    };
    const Case cases[] = {
        {"address already used", taken, "secret12", false, "email_exists"},
        {"password too short", test::uniqueEmail("weak"), "12345", false, "weak_password"},
        {"no network", test::uniqueEmail("offline"), "secret12", true, "network"},
    };
    GatewayClient c(GatewayProcess::shared());
    AuthProvider auth(*c.client);
    for (const Case &k : cases) {
        ProSignUp form = salonForm(k.email);
        form.password = k.password;
        // Going offline applies to one case only. It is switched back before the final sign-up,
        // which must then succeed and clear the last failure's code.
        c.transport->offline = k.offline;
        EXPECT_FALSE(await(auth.signUpPro(form))) << k.name;
        EXPECT_EQ(auth.errorCode(), k.expected) << k.name;
        EXPECT_FALSE(auth.isLoading()) << k.name;
        EXPECT_FALSE(auth.isAuthenticated()) << k.name;
    }
    c.transport->offline = false;
    EXPECT_TRUE(await(auth.signUpPro(salonForm(test::uniqueEmail("after")))));
    EXPECT_TRUE(auth.errorCode().isEmpty());
}

TEST(AuthProviderTest, SignOutRaisesTheVoluntaryFlagAndRemovesTheSession)
{
    GatewayClient c(GatewayProcess::shared());
    AuthProvider auth(*c.client);
    ASSERT_TRUE(await(auth.signUpPro(salonForm(test::uniqueEmail("signout")))));
    // The session is stored under a key derived from the client's URL. Sign-out must remove it.
    const QString storageKey = backend::SupabaseClient::storageKeyFor(c.client->url());
    ASSERT_TRUE(c.storage.contains(storageKey));

    QList<backend::AuthChangeEvent> events;
    QObject context;
    c.client->auth().onAuthStateChange(&context,
                                       [&](const backend::AuthState &s) { events << s.event; });
    // The subscription first reports the current state. That event is delivered and discarded so
    // that only sign-out's events remain to compare.
    QCoreApplication::processEvents(); // the current state comes first
    events.clear();

    // The voluntary sign-out flag is global state, so it is lowered before sign-out raises it and
    // lowered again afterwards for the cases that follow.
    lowerVoluntarySignOut();
    QSignalSpy changed(&auth, &AuthProvider::changed);
    await(auth.signOut());
    EXPECT_TRUE(voluntarySignOut());
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_FALSE(c.storage.contains(storageKey));
    EXPECT_EQ(c.transport->count("POST", "/auth/v1/logout"), 1);
    EXPECT_GE(changed.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QList<backend::AuthChangeEvent>{backend::AuthChangeEvent::SignedOut});
    lowerVoluntarySignOut();
}

// The account starts with first name "Ana" and market "cr"; each sync sends only what differs.
TEST(AuthEmailMetadataTest, SendsOnlyTheEntriesThatDiffer)
{
    GatewayClient c(GatewayProcess::shared());
    ASSERT_TRUE(await(AuthProvider(*c.client).signUpPro(salonForm(test::uniqueEmail("meta")))));

    using Fields = AuthEmailMetadata::Fields;
    struct Case {
        const char *name;
        Fields fields;
        QVariantMap sent; // empty: no update at all
    };
    // The cases run in order on one account, each seeing what the previous one left. Starting from
    // Ana/cr, "new market" sends market ci. Then "Anabel" with ci sends only the name, and Ana/cr
    // afterwards differs in both entries, so both are sent. Empty values send nothing.
    const Case cases[] = {
        {"same market", {std::nullopt, "cr"}, {}},
        {"same name and market", {"Ana", "cr"}, {}},
        {"empty values", {"", ""}, {}},
        {"nothing given", {}, {}},
        {"new market", {std::nullopt, "ci"}, {{"market", "ci"}}},
        {"new name, market now equal", {"Anabel", "ci"}, {{"first_name", "Anabel"}}},
        {"both new", {"Ana", "cr"}, {{"first_name", "Ana"}, {"market", "cr"}}},
    };
    for (const Case &k : cases) {
        // Counting the PUT requests before and after isolates the requests this one sync made.
        const int before = c.transport->count("PUT", "/auth/v1/user");
        await(AuthEmailMetadata::sync(*c.client, k.fields));
        const int sent = c.transport->count("PUT", "/auth/v1/user") - before;
        ASSERT_EQ(sent, k.sent.isEmpty() ? 0 : 1) << k.name;
        if (sent == 1) {
            const auto *request = lastRequest(*c.transport, "PUT", "/auth/v1/user");
            EXPECT_EQ(sentData(*request).toVariantMap(), k.sent) << k.name;
        }
    }
    // The other metadata entries survive the partial updates.
    const QVariantMap metadata = c.client->auth().currentUser()->userMetadata;
    EXPECT_EQ(metadata.value("first_name"), "Ana");
    EXPECT_EQ(metadata.value("market"), "cr");
    EXPECT_EQ(metadata.value("business_name"), "Salón Ana") << "the other entries stay";
}

TEST(AuthEmailMetadataTest, DoesNothingSignedOutAndSwallowsFailures)
{
    GatewayClient c(GatewayProcess::shared());
    await(AuthEmailMetadata::sync(*c.client, {"Ana", "ci"}));
    EXPECT_EQ(c.transport->count("PUT", "/auth/v1/user"), 0);

    ASSERT_TRUE(await(AuthProvider(*c.client).signUpPro(salonForm(test::uniqueEmail("gone")))));
    // Deleting the user on the server makes the next update be refused while the client still
    // holds its session.
    test::TestDatabase::instance().exec(
        QStringLiteral("delete from auth.users where id::text = $1"), {userId(*c.client)});
    EXPECT_NO_THROW(await(AuthEmailMetadata::sync(*c.client, {std::nullopt, "ci"})));
    EXPECT_EQ(c.transport->count("PUT", "/auth/v1/user"), 1) << "tried, refused, swallowed";
}

// The reporting form sends the same update and lets its refusal reach the caller.
TEST(AuthEmailMetadataTest, ReportingFormPassesTheRefusalOn)
{
    GatewayClient c(GatewayProcess::shared());
    EXPECT_NO_THROW(await(AuthEmailMetadata::syncReportingFailure(*c.client, {"Ana", "ci"})))
        << "nobody signed in: nothing to send";

    ASSERT_TRUE(await(AuthProvider(*c.client).signUpPro(salonForm(test::uniqueEmail("shown")))));
    await(AuthEmailMetadata::syncReportingFailure(*c.client, {"Anabel", std::nullopt}));
    EXPECT_EQ(c.client->auth().currentUser()->userMetadata.value("first_name"), "Anabel");

    test::TestDatabase::instance().exec(
        QStringLiteral("delete from auth.users where id::text = $1"), {userId(*c.client)});
    EXPECT_ANY_THROW(
        await(AuthEmailMetadata::syncReportingFailure(*c.client, {std::nullopt, "ci"})));
}

TEST(AuthEmailMetadataTest, FollowsTheMarketHolder)
{
    test::ScopedPreferences plugins;
    // The stored market starts at "cr", matching the account, so loading the provider has nothing
    // to sync.
    plugins.prefs->setString(QStringLiteral("market_id"), QStringLiteral("cr"));

    GatewayClient c(GatewayProcess::shared());
    ASSERT_TRUE(await(AuthProvider(*c.client).signUpPro(salonForm(test::uniqueEmail("follow")))));
    std::unique_ptr<MarketProvider> market(await(MarketProvider::load()));
    AuthEmailMetadata::followMarket(*market, c.client.get());

    await(market->setMarket(QStringLiteral("ci")));
    // The update after `setMarket` is asynchronous, so the metadata is polled until it shows "ci".
    // The single PUT then proves that only the change was sent.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return c.client->auth().currentUser()->userMetadata.value("market") == "ci"; }));
    EXPECT_EQ(c.transport->count("PUT", "/auth/v1/user"), 1);
}
