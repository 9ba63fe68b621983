#include "apps/pro/screens/login/LoginScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/AuthErrorL10n.h"
#include "apps/pro/main/AppRoot.h"
#include "apps/pro/screens/login/ForgotPasswordDialog.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/auth/VoluntarySignOut.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/LinkBrowser.h"
#include "tests/support/Outbox.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using test::AppHarness;
using test::TestAccount;

namespace {

const QString kLogin = QStringLiteral("/login");
const QString kHome = QStringLiteral("/home");
const QString kFillAll = QStringLiteral("Veuillez remplir tous les champs");
const QString kWrongCredentials = QStringLiteral("Email ou mot de passe incorrect");
const QString kNoProAccount = QStringLiteral("Compte professionnel non trouvé");
const QString kUnexpected =
    QStringLiteral("Une erreur inattendue est survenue. Veuillez réessayer.");
const QString kExpired = QStringLiteral("Votre session a expiré. Reconnectez-vous.");
const QString kResetSent =
    QStringLiteral("Email de réinitialisation envoyé. Vérifiez votre boîte mail.");

// The sign-in screen on the real root, driven as a user would.
struct LoginDriver {
    AppHarness &app;

    // Starts the root on the screen and waits for its first layout, so clicks land where the
    // buttons are.
    static LoginDriver open(AppHarness &app, const QVariant &argument = {})
    {
        app.startRoot(kLogin, argument);
        const LoginDriver login{app};
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
        EXPECT_TRUE(AppHarness::waitUntil(
            [&] { return login.screen() && login.screen()->size() == app.window().size(); }));
        QCoreApplication::processEvents();
        return login;
    }

    app::LoginScreen *screen() const
    {
        return app.find<app::LoginScreen>(QStringLiteral("LoginScreen"));
    }
    app::DuruvavField *field(const char *name) const
    {
        return app.find<app::DuruvavField>(QString::fromLatin1(name));
    }
    QAbstractButton *button(const char *name) const
    {
        return app.find<QAbstractButton>(QString::fromLatin1(name));
    }
    void fill(const QString &email, const QString &password) const
    {
        field("loginEmail")->lineEdit()->clear();
        QTest::keyClicks(field("loginEmail")->lineEdit(), email);
        field("loginPassword")->lineEdit()->clear();
        QTest::keyClicks(field("loginPassword")->lineEdit(), password);
    }
    void submit() const { QTest::mouseClick(button("loginSubmit"), Qt::LeftButton); }
    // Waits for the sign-in to end: the snack bar shows, or the workspace opens.
    bool settles() const
    {
        return AppHarness::waitUntil([this] {
            return !app.snackBarText().isEmpty() || app.navigator().currentRouteName() == kHome;
        });
    }
};

bool signedIn()
{
    return SupabaseConfig::client().auth().currentSession().has_value();
}

// Points the process's client at the address (a port where nothing answers, for instance).
void reopenClient(AppHarness &app, const QUrl &url)
{
    SupabaseConfig::resetForTests();
    SupabaseConfig::setProject({url, app.gateway().anonKey()});
    test::await(SupabaseConfig::init());
}

QUrl closedPort()
{
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    server.close();
    return url;
}

// Takes the snack bar away, so the next attempt's message shows at once.
void dismissSnackBars(AppHarness &app)
{
    if (ui::OverlayHost *host = ui::OverlayHost::rootOf(&app.root()))
        host->snackBars()->clear();
}

QStringList mailsTo(AppHarness &app, const QString &address)
{
    QStringList found;
    const QDir outbox(app.gateway().outboxDir());
    for (const QString &name : outbox.entryList({QStringLiteral("*.eml")}, QDir::Files)) {
        QFile file(outbox.filePath(name));
        if (file.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(file.readAll()).contains(QStringLiteral("To: ") + address))
            found << name;
    }
    return found;
}

} // namespace

TEST(LoginScreen, AProfessionalEntersTheWorkspaceInTheAccountsMarket)
{
    AppHarness app; // market "ci", confirmed
    const TestAccount pro = app.createPro(QStringLiteral("cr"));
    const LoginDriver login = LoginDriver::open(app);
    login.fill(QStringLiteral("  ") + pro.email + QStringLiteral(" "), pro.password);
    login.submit();

    ASSERT_TRUE(AppHarness::waitUntil([&] { return app.navigator().currentRouteName() == kHome; }));
    EXPECT_EQ(app.navigator().depth(), 1);
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(app.market().currentMarket().marketId.toString(), QStringLiteral("cr"));
    EXPECT_TRUE(app.market().isConfirmed());
}

TEST(LoginScreen, RefusedCredentialsStayOnTheScreenSignedOut)
{
    AppHarness app;
    const TestAccount pro = app.createPro();
    const LoginDriver login = LoginDriver::open(app);
    struct Case {
        const char *name;
        QString email;
        QString password;
    };
    const Case cases[] = {
        {"wrong password", pro.email, QStringLiteral("not-the-password")},
        {"unknown account", QStringLiteral("nobody-here@salon.test"), pro.password},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        login.fill(c.email, c.password);
        login.submit();
        ASSERT_TRUE(login.settles());
        EXPECT_EQ(app.snackBarText(), kWrongCredentials);
        EXPECT_EQ(app.navigator().currentRouteName(), kLogin);
        EXPECT_FALSE(signedIn());
        EXPECT_FALSE(login.screen()->isLoading());
        EXPECT_FALSE(
            static_cast<app::DuruvavPrimaryButton *>(login.button("loginSubmit"))->isLoading());
        dismissSnackBars(app);
    }
}

TEST(LoginScreen, AnAccountWithoutAProfessionalRowIsSignedOutWithoutExpiryNotice)
{
    AppHarness app;
    const TestAccount client = app.createClientAccount();
    const LoginDriver login = LoginDriver::open(app);
    QPointer<QWidget> page = app.navigator().currentPage();
    login.fill(client.email, client.password);
    login.submit();

    ASSERT_TRUE(login.settles());
    EXPECT_EQ(app.snackBarText(), kNoProAccount);
    ASSERT_TRUE(AppHarness::waitUntil([] { return !signedIn(); }));
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !login.screen()->isLoading(); }));
    // The sign-out was the screen's own: once the root's listener has handled it, it has
    // neither replaced the screen nor said the session expired, and the flag is down again.
    ASSERT_TRUE(app.authChangesHandled());
    EXPECT_EQ(app.navigator().currentPage(), page.data());
    EXPECT_EQ(app.navigator().depth(), 1);
    EXPECT_NE(app.snackBarText(), kExpired);
    EXPECT_FALSE(shared::voluntarySignOut());
}

TEST(LoginScreen, AnUnconfirmedAccountIsToldToConfirmItsAddress)
{
    AppHarness::Options options;
    options.requireEmailConfirmation = true;
    AppHarness app(options);
    const TestAccount pro = app.createPro();
    const LoginDriver login = LoginDriver::open(app);
    login.fill(pro.email, pro.password);
    login.submit();

    ASSERT_TRUE(login.settles());
    const QString notConfirmed = app::AuthErrorL10n::authError(
        app::AppLocalizationsX::l10n(), QStringLiteral("email_not_confirmed"));
    EXPECT_EQ(app.snackBarText(), notConfirmed);
    EXPECT_NE(app.snackBarText(), QStringLiteral("Adresse email invalide"));
    EXPECT_FALSE(signedIn());
}

// Without a reachable backend: an empty field is caught before any call (else the network
// failure would show), and a filled form ends in the unexpected-error message.
TEST(LoginScreen, EmptyFieldsAreCaughtBeforeTheBackendAndNetworkFailuresAreReported)
{
    AppHarness app;
    reopenClient(app, closedPort());
    const LoginDriver login = LoginDriver::open(app);
    struct Case {
        const char *name;
        QString email;
        QString password;
        QString message;
    };
    const Case cases[] = {
        {"empty password", QStringLiteral("awa@salon.test"), QString(), kFillAll},
        {"empty e-mail", QString(), QStringLiteral("secret12"), kFillAll},
        {"blank e-mail", QStringLiteral("   "), QStringLiteral("secret12"), kFillAll},
        {"network failure", QStringLiteral("awa@salon.test"), QStringLiteral("secret12"),
         kUnexpected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        login.fill(c.email, c.password);
        login.submit();
        ASSERT_TRUE(login.settles());
        EXPECT_EQ(app.snackBarText(), c.message);
        EXPECT_FALSE(login.screen()->isLoading());
        dismissSnackBars(app);
    }
}

// While a sign-in waits for its answer, Return in the password field and the button start
// nothing more.
TEST(LoginScreen, ASignInRunsOnceAtATime)
{
    AppHarness app;
    QList<QTcpSocket *> held;
    QTcpServer silent; // accepts and never answers; goes before `held`
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held << socket;
    });
    reopenClient(app, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    const LoginDriver login = LoginDriver::open(app);
    login.fill(QStringLiteral("awa@salon.test"), QStringLiteral("secret12"));
    QTest::keyClick(login.field("loginPassword")->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return held.size() == 1; }));
    EXPECT_TRUE(login.screen()->isLoading());

    QTest::keyClick(login.field("loginPassword")->lineEdit(), Qt::Key_Return);
    login.submit();
    // The fence: a request made now through the same client. A client's requests to one
    // server leave in the order they are made, each on a connection of its own while the
    // others wait, so a second sign-in would have reached the server before it.
    [[maybe_unused]] QCoro::Task<QVariantList> fence =
        app.client().from(QStringLiteral("fence")).select().execute();
    const auto requestLine = [&](int i) {
        return held.value(i) ? held[i]->peek(64) : QByteArray();
    };
    ASSERT_TRUE(
        AppHarness::waitUntil([&] { return requestLine(held.size() - 1).contains("/fence"); }));
    held.removeLast();
    EXPECT_EQ(held.size(), 1);
    EXPECT_TRUE(static_cast<app::DuruvavPrimaryButton *>(login.button("loginSubmit"))->isLoading());
}

TEST(LoginScreen, TheResetDialogSendsTheMailForTheTypedAddress)
{
    AppHarness app;
    const TestAccount pro = app.createPro();
    const LoginDriver login = LoginDriver::open(app);
    login.fill(QStringLiteral(" ") + pro.email, QString());
    QTest::mouseClick(login.button("loginForgotPassword"), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return app.find<app::ForgotPasswordDialog>(QStringLiteral("forgotPasswordDialog"));
    }));
    app::DuruvavField *email = login.field("forgotPasswordEmail");
    EXPECT_EQ(email->text(), pro.email); // prefilled, trimmed

    // An empty field sends nothing and keeps the dialog open. The click decides at once: a
    // send marks the dialog as sending before its request leaves, and only a sent request
    // closes it; the one mail after the next send is the fence.
    email->lineEdit()->clear();
    QTest::mouseClick(login.button("forgotPasswordSend"), Qt::LeftButton);
    auto *dialog = app.find<app::ForgotPasswordDialog>(QStringLiteral("forgotPasswordDialog"));
    EXPECT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog && dialog->isSending());
    EXPECT_TRUE(mailsTo(app, pro.email).isEmpty());

    QTest::keyClicks(email->lineEdit(), pro.email);
    QTest::mouseClick(login.button("forgotPasswordSend"), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return app.snackBarText() == kResetSent; }));
    EXPECT_EQ(app.find<app::ForgotPasswordDialog>(QStringLiteral("forgotPasswordDialog")), nullptr);
    // The server answers a recovery before it looks the address up, so the mail follows the
    // reply: wait for it.
    EXPECT_TRUE(AppHarness::waitUntil([&] { return mailsTo(app, pro.email).size() == 1; }));
}

// The reset mail asked from the dialog, on the local backend: its link (the program's return
// address is the product's site, which the local gateway does not know) opens the gateway's
// page in the account's language, the new password is chosen there, and the person signs in
// with it; the old one no longer works.
TEST(LoginScreen, TheResetMailsLinkLeadsToAPasswordThePersonSignsInWith)
{
    AppHarness app;
    const TestAccount pro = app.createPro(); // Côte d'Ivoire: French
    const LoginDriver login = LoginDriver::open(app);
    login.fill(pro.email, QString());
    QTest::mouseClick(login.button("loginForgotPassword"), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return app.find<app::ForgotPasswordDialog>(QStringLiteral("forgotPasswordDialog"));
    }));
    QTest::mouseClick(login.button("forgotPasswordSend"), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return mailsTo(app, pro.email).size() == 1; }));
    const QUrl link = test::lastMailLink(app.gateway());

    const test::HttpAnswer page = test::openInBrowser(link);
    ASSERT_EQ(page.status, 200) << page.body.constData();
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("Nouveau mot de passe")));
    const QString chosen = QStringLiteral("nouveau-secret");
    const test::HttpAnswer done = test::submitPasswordForm(link, chosen, chosen);
    ASSERT_EQ(done.status, 200) << done.body.constData();
    EXPECT_TRUE(QString::fromUtf8(done.body).contains(QStringLiteral("Mot de passe modifié")));

    dismissSnackBars(app);
    login.fill(pro.email, pro.password);
    login.submit();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !app.snackBarText().isEmpty(); }));
    EXPECT_FALSE(signedIn());
    dismissSnackBars(app);
    login.fill(pro.email, chosen);
    login.submit();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return app.navigator().currentRouteName() == kHome; }));
    EXPECT_TRUE(signedIn());
}

TEST(LoginScreen, TheResetDialogShowsARefusalUnderItsField)
{
    AppHarness app;
    const LoginDriver login = LoginDriver::open(app);
    login.fill(QStringLiteral("not-an-address"), QString());
    QTest::mouseClick(login.button("loginForgotPassword"), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return app.find<app::ForgotPasswordDialog>(QStringLiteral("forgotPasswordDialog"));
    }));
    QTest::mouseClick(login.button("forgotPasswordSend"), Qt::LeftButton);
    auto *dialog = app.find<app::ForgotPasswordDialog>(QStringLiteral("forgotPasswordDialog"));
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !dialog->errorText().isEmpty(); }));
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Vérifiez votre adresse email et réessayez."));
    EXPECT_EQ(login.field("forgotPasswordEmail")->errorText(), dialog->errorText());
    EXPECT_FALSE(dialog->isSending());
}

TEST(LoginScreen, TheExpiredSessionNoticeShowsOnlyForATrueArgument)
{
    struct Case {
        const char *name;
        QVariant argument;
        bool notice;
    };
    const Case cases[] = {
        {"true", QVariant(true), true},
        {"false", QVariant(false), false},
        {"none", QVariant(), false},
        {"text", QVariant(QStringLiteral("true")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness app;
        app.startRoot(kLogin, c.argument);
        const bool shown = AppHarness::waitUntil([&] { return app.snackBarText() == kExpired; },
                                                 c.notice ? 5000 : 400);
        EXPECT_EQ(shown, c.notice);
    }
}

TEST(LoginScreen, TheDesktopLayoutStartsAt960PixelsAndKeepsWhatWasTyped)
{
    struct Case {
        int width;
        bool compact;
    };
    for (const Case c : {Case{959, true}, Case{960, false}}) {
        SCOPED_TRACE(c.width);
        AppHarness::Options options;
        options.windowSize = QSize(c.width, 760);
        AppHarness app(options);
        const LoginDriver login = LoginDriver::open(app);
        EXPECT_EQ(login.screen()->isCompact(), c.compact);
        EXPECT_EQ(app.find<QWidget>(QStringLiteral("loginCard")) != nullptr, !c.compact);

        // Crossing the line moves the form with its text and focus.
        QTest::keyClicks(login.field("loginEmail")->lineEdit(), QStringLiteral("awa@salon.test"));
        login.field("loginEmail")->lineEdit()->setFocus();
        app.window().resize(c.compact ? 1200 : 700, 760);
        ASSERT_TRUE(
            AppHarness::waitUntil([&] { return login.screen()->isCompact() != c.compact; }));
        EXPECT_EQ(login.field("loginEmail")->text(), QStringLiteral("awa@salon.test"));
        EXPECT_EQ(app.window().focusWidget(), login.field("loginEmail")->lineEdit());
    }
}
