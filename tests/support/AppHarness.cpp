/*
 * Builds the application's process-wide environment for a screen test and takes it down again in
 * reverse order. The constructor picks the shared gateway or starts one of its own, activates a
 * plug-in registry holding the preferences and badge, and points the backend configuration at the
 * gateway and initialises it. It then loads, sets, optionally confirms and installs the market,
 * registers the destinations, and prepares an empty window that startRoot later fills with the
 * real root. Account helpers sign up through a separate client, so the application's own client
 * only signs in when signIn is called.
 */
#include "tests/support/AppHarness.h"

#include "apps/pro/main/AppRoot.h"
#include "apps/pro/main/Destinations.h"
#include "apps/pro/providers/AppProviders.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/badge/MemoryLauncherBadge.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace brisq::test {

AppHarness::AppHarness()
    : AppHarness(Options{})
{
}

AppHarness::AppHarness(Options options)
    : m_options(std::move(options))
    , m_registry(std::make_unique<platform::PluginRegistry>())
{
    // A gateway of its own is started here and its error text checked; an empty text means it came
    // up.
    if (m_options.requireEmailConfirmation) {
        GatewayProcess::Options gatewayOptions;
        gatewayOptions.requireEmailConfirmation = true;
        m_ownGateway = std::make_unique<GatewayProcess>(gatewayOptions);
        const QString failure = m_ownGateway->start();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        m_gateway = m_ownGateway.get();
    } else {
        m_gateway = &GatewayProcess::shared();
    }
    EXPECT_TRUE(m_gateway->url().isValid()) << "gateway not started";

    // Preferences handed in are registered as given; otherwise fresh in-memory ones are created
    // and registered, and the harness's accessors use whichever was chosen.
    m_preferences = m_options.preferences;
    if (!m_preferences) {
        auto *own = new platform::MemoryPreferences;
        m_registry->registerPlugin(QStringLiteral("MemoryPreferences"), own);
        m_preferences = own;
    } else {
        m_registry->registerPlugin(QStringLiteral("Preferences"), m_preferences);
    }
    m_badge = new platform::MemoryLauncherBadge;
    m_registry->registerPlugin(QStringLiteral("MemoryLauncherBadge"), m_badge);
    platform::PluginRegistry::setActive(m_registry.get());

    // The reset comes before setProject so nothing from an earlier harness's project or client
    // carries into this one.
    SupabaseConfig::resetForTests();
    SupabaseConfig::setProject({m_gateway->url(), m_gateway->anonKey()});
    await(SupabaseConfig::init());

    // The market must be set before it can be confirmed, and it is installed only after both, so
    // screens never see an unset market.
    m_market = await(shared::MarketProvider::load());
    await(m_market->setMarket(m_options.marketId));
    if (m_options.marketConfirmed)
        await(m_market->confirmMarket());
    app::AppProviders::installMarket(m_market);
    // Screens built without the root open each other through the same composition root.
    app::installDestinations();

    m_window = std::make_unique<QWidget>();
    m_window->resize(m_options.windowSize);
    // The layout is parented to the window; the root added by startRoot fills it edge to edge
    // because the margins are zero.
    new QVBoxLayout(m_window.get());
    m_window->layout()->setContentsMargins(0, 0, 0, 0);
}

AppHarness::~AppHarness()
{
    // Destroying the window first also destroys the root it holds, while the market and backend
    // client it may use still exist.
    m_window.reset();
    // The market is uninstalled before it is deleted, so the providers never hold a pointer to
    // freed memory.
    app::AppProviders::installMarket(nullptr);
    delete m_market;
    SupabaseConfig::resetForTests();
    // Preferences handed in outlive the harness: the registry must not delete them.
    if (m_options.preferences)
        m_preferences->setParent(nullptr);
    platform::PluginRegistry::setActive(nullptr);
    m_registry.reset();
}

backend::SupabaseClient &AppHarness::client()
{
    return SupabaseConfig::client();
}

bool AppHarness::authChangesHandled()
{
    // The listener sets heard, and waitUntil processes events until it turns true or the default
    // time-out passes.
    QObject probe;
    bool heard = false;
    client().auth().onAuthStateChange(&probe,
                                      [&heard](const backend::AuthState &) { heard = true; });
    return waitUntil([&heard] { return heard; });
}

TestAccount AppHarness::signUp(const QVariantMap &metadata)
{
    // A separate client signs up, so the application's client stays signed out. The e-mail is made
    // unique from the account type, and every account gets the same password.
    const auto other = makeClient(m_gateway->url(), m_gateway->anonKey());
    TestAccount account{{},
                        uniqueEmail(metadata.value(QStringLiteral("account_type")).toString()),
                        QStringLiteral("secret12")};
    const auto response = await(other->auth().signUp(account.email, account.password, metadata));
    // If no user comes back, a test failure is recorded and the account is returned with an empty
    // id.
    EXPECT_TRUE(response.user.has_value());
    if (response.user)
        account.id = response.user->id;
    return account;
}

TestAccount AppHarness::createPro(const QString &market, const QString &firstName)
{
    return signUp({{QStringLiteral("account_type"), QStringLiteral("pro")},
                   {QStringLiteral("role"), QStringLiteral("owner")},
                   {QStringLiteral("first_name"), firstName},
                   {QStringLiteral("last_name"), QStringLiteral("Koné")},
                   {QStringLiteral("full_name"), firstName + QStringLiteral(" Koné")},
                   {QStringLiteral("business_name"), QStringLiteral("Salon Awa")},
                   {QStringLiteral("market"), market}});
}

TestAccount AppHarness::createMember(const QString &ownerId, const QString &role,
                                     const QString &firstName)
{
    // The member starts as a professional in market "ci", then its row is rewritten directly in
    // the database with the role and the owner's salon_id.
    const TestAccount member = createPro(QStringLiteral("ci"), firstName);
    TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = $2, salon_id = $3 where id = $1"),
        {member.id, role, ownerId});
    return member;
}

TestAccount AppHarness::createClientAccount()
{
    return signUp({{QStringLiteral("account_type"), QStringLiteral("client")},
                   {QStringLiteral("first_name"), QStringLiteral("Marie")}});
}

void AppHarness::signIn(const TestAccount &account)
{
    await(client().auth().signInWithPassword(account.email, account.password));
}

std::unique_ptr<backend::SupabaseClient>
AppHarness::signedInClient(const TestAccount &account,
                           std::shared_ptr<backend::HttpTransport> transport)
{
    auto own = makeClient(m_gateway->url(), m_gateway->anonKey(), {}, std::move(transport));
    await(own->auth().signInWithPassword(account.email, account.password));
    return own;
}

app::AppRoot &AppHarness::startRoot(const QString &route, const QVariant &argument)
{
    // Only one root is meant per harness; root(), navigator() and snackBarText() depend on m_root,
    // so startRoot must be called before them.
    EXPECT_EQ(m_root, nullptr) << "one root per harness";
    m_root = new app::AppRoot(route, argument, m_window.get());
    m_window->layout()->addWidget(m_root);
    m_window->show();
    return *m_root;
}

ui::Navigator &AppHarness::navigator()
{
    return *m_root->navigator();
}

QString AppHarness::snackBarText() const
{
    // Empty text is returned when the root has no overlay host above it or when no snack bar is
    // currently shown.
    ui::OverlayHost *host = ui::OverlayHost::rootOf(m_root);
    if (!host)
        return {};
    ui::SnackBarWidget *bar = host->snackBars()->current();
    return bar ? bar->text() : QString();
}

bool AppHarness::waitUntil(const std::function<bool()> &predicate, int timeoutMs)
{
    return test::waitUntil(predicate, timeoutMs);
}

} // namespace brisq::test
