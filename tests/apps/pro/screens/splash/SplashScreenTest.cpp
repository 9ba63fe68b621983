#include "apps/pro/screens/splash/SplashScreen.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/main/AppRoot.h"
#include "apps/pro/screens/market/MarketSelectionScreen.h"
#include "apps/pro/screens/splash/SplashBackdrop.h"
#include "apps/pro/screens/splash/SplashRetryView.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using test::AppHarness;

namespace {

const QString kLogin = QStringLiteral("/login");
const QString kHome = QStringLiteral("/home");

// A switchable way to the gateway: while open it forwards every connection; cut, nothing
// listens on its port any more and every request is refused, as on a machine without network.
class GatewayRelay {
public:
    explicit GatewayRelay(QUrl gateway)
        : m_gateway(std::move(gateway))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { forward(); });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        m_port = m_server.serverPort();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

    void cut()
    {
        m_server.close();
        for (const QPointer<QTcpSocket> &socket : std::as_const(m_sockets)) {
            if (socket)
                socket->abort();
        }
        m_sockets.clear();
    }
    void open() { EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, m_port)); }

private:
    void forward()
    {
        while (QTcpSocket *in = m_server.nextPendingConnection()) {
            auto *out = new QTcpSocket(in);
            const auto pipe = [](QTcpSocket *from, QTcpSocket *to) {
                QObject::connect(from, &QTcpSocket::readyRead, to,
                                 [from, to] { to->write(from->readAll()); });
                QObject::connect(from, &QTcpSocket::disconnected, to,
                                 [to] { to->disconnectFromHost(); });
            };
            pipe(in, out);
            pipe(out, in);
            QObject::connect(in, &QTcpSocket::disconnected, in, &QObject::deleteLater);
            out->connectToHost(m_gateway.host(), quint16(m_gateway.port()));
            m_sockets << in << out;
        }
    }

    QUrl m_gateway;
    QTcpServer m_server;
    quint16 m_port = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
};

// Points the process's client at the address, keeping the stored session.
void reopenClient(AppHarness &app, const QUrl &url)
{
    SupabaseConfig::resetForTests();
    SupabaseConfig::setProject({url, app.gateway().anonKey()});
    test::await(SupabaseConfig::init());
}

bool arrivesAt(AppHarness &app, const QString &route)
{
    return AppHarness::waitUntil([&] { return app.navigator().currentRouteName() == route; },
                                 20000);
}

// The page reached stays the only one: nothing (such as an expired-session redirect) comes
// after it, and no notice shows. The fence: every authentication change made so far has
// reached the root's listener, which would have redirected at once.
void staysQuietlyOn(AppHarness &app, const QString &route)
{
    QPointer<QWidget> page = app.navigator().currentPage();
    ASSERT_TRUE(app.authChangesHandled());
    EXPECT_EQ(app.navigator().currentPage(), page.data());
    EXPECT_EQ(app.navigator().currentRouteName(), route);
    EXPECT_EQ(app.navigator().depth(), 1);
    EXPECT_EQ(app.snackBarText(), QString());
}

} // namespace

TEST(SplashScreen, WithoutASessionLeavesForSignInWithoutNotice)
{
    AppHarness app;
    app.startRoot(QStringLiteral("/splash"));
    ASSERT_TRUE(arrivesAt(app, kLogin));
    staysQuietlyOn(app, kLogin);
}

TEST(SplashScreen, AnAccountWithoutAProfessionalRowIsSignedOutQuietly)
{
    AppHarness app;
    app.signIn(app.createClientAccount());
    app.startRoot(QStringLiteral("/splash"));
    ASSERT_TRUE(arrivesAt(app, kLogin));
    EXPECT_FALSE(app.client().auth().currentSession().has_value());
    staysQuietlyOn(app, kLogin);
}

TEST(SplashScreen, TheAccountsMarketIsSetConfirmedAndSpeaksBeforeHome)
{
    AppHarness::Options options;
    options.marketId = QStringLiteral("ci");
    options.marketConfirmed = false;
    AppHarness app(options);
    app.signIn(app.createPro(QStringLiteral("cr")));
    app.startRoot(QStringLiteral("/splash"));
    ASSERT_TRUE(arrivesAt(app, kHome));
    EXPECT_EQ(app.market().currentMarket().marketId, QStringLiteral("cr"));
    EXPECT_TRUE(app.market().isConfirmed());
    EXPECT_EQ(app::pickText(QStringLiteral("fr"), QStringLiteral("es")), QStringLiteral("es"));
    EXPECT_TRUE(app.client().auth().currentSession().has_value());
}

// An account that names no market of the table (none, or an id the program does not know) on
// a machine whose market was never confirmed: market selection once, then the workspace.
TEST(SplashScreen, AnAccountWithoutAKnownMarketOpensMarketSelectionOnce)
{
    for (const QString &accountMarket : {QString(), QStringLiteral("fr")}) {
        SCOPED_TRACE(accountMarket.toStdString());
        AppHarness::Options options;
        options.marketConfirmed = false;
        AppHarness app(options);
        app.signIn(app.createPro(accountMarket));
        app.startRoot(QStringLiteral("/splash"));
        int selections = 0;
        QObject watching; // the slot's context: the harness's end may still change pages
        QObject::connect(&app.navigator(), &ui::Navigator::currentChanged, &watching, [&] {
            if (qobject_cast<app::MarketSelectionScreen *>(app.navigator().currentPage()))
                ++selections;
        });
        ASSERT_TRUE(AppHarness::waitUntil(
            [&] {
                return qobject_cast<app::MarketSelectionScreen *>(app.navigator().currentPage());
            },
            20000));
        // The user picks Costa Rica; the selection screen stores it and closes.
        test::await(app.market().setMarket(QStringLiteral("cr")));
        test::await(app.market().confirmMarket());
        app.navigator().pop();
        ASSERT_TRUE(arrivesAt(app, kHome));
        EXPECT_EQ(selections, 1);
        EXPECT_EQ(app.market().currentMarket().marketId, QStringLiteral("cr"));
        EXPECT_TRUE(app.market().isConfirmed());
    }
}

TEST(SplashScreen, NetworkTroubleShowsTheRetryViewAndRetryChecksAgain)
{
    AppHarness app;
    app.signIn(app.createPro(QStringLiteral("ci")));
    GatewayRelay relay(app.gateway().url());
    reopenClient(app, relay.url());
    relay.cut();
    ASSERT_TRUE(app.client().auth().currentSession().has_value());

    app.startRoot(QStringLiteral("/splash"));
    auto *splash = qobject_cast<app::SplashScreen *>(app.navigator().currentPage());
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return splash->isShowingRetry(); }, 30000));
    EXPECT_EQ(app.navigator().currentPage(), splash);
    EXPECT_TRUE(app.client().auth().currentSession().has_value()); // not signed out

    // The retry view sits at the foot of the backdrop, in place of the progress bar.
    app::SplashBackdrop *backdrop = splash->backdrop();
    auto *retry = app.find<app::SplashRetryView>(QStringLiteral("SplashRetryView"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(backdrop->bottomWidget(), retry);
    EXPECT_EQ(retry->geometry().bottom() + 1,
              backdrop->height() - app::SplashBackdrop::kBottomMargin);
    EXPECT_EQ(retry->geometry().center().x(), backdrop->rect().center().x());
    EXPECT_EQ(retry->retryButton()->text(), QStringLiteral("Réessayer"));
    EXPECT_EQ(retry->messageLabel()->accessibleName(),
              QStringLiteral("Impossible de charger les données. Vérifiez votre connexion "
                             "Internet et réessayez."));

    // The network is back: "Réessayer" hides the view and runs the whole check again.
    relay.open();
    QTest::mouseClick(retry->retryButton(), Qt::LeftButton);
    EXPECT_FALSE(splash->isShowingRetry());
    EXPECT_EQ(backdrop->bottomWidget(), nullptr);
    ASSERT_TRUE(arrivesAt(app, kHome));
}
