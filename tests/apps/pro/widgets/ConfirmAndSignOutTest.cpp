#include "apps/pro/widgets/common/ConfirmAndSignOut.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "platform/ui/UiTheme.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/auth/VoluntarySignOut.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayProcess.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using test::await;

namespace {

QWidget *stubPage(const QString &name)
{
    auto *page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

} // namespace

// The application's client on the test gateway, holding a signed-in owner; a window whose root
// navigator shows a workspace ("/home", holding a section navigator with the sign-out button)
// under a settings page, with "/login" registered as the application root does.
class ConfirmAndSignOutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registry = new platform::PluginRegistry;
        registry->registerPlugin(QStringLiteral("MemoryPreferences"),
                                 new platform::MemoryPreferences);
        platform::PluginRegistry::setActive(registry);
        test::GatewayProcess &gateway = test::GatewayProcess::shared();
        SupabaseConfig::resetForTests();
        SupabaseConfig::setProject({gateway.url(), gateway.anonKey()});
        await(SupabaseConfig::init());
        email = QStringLiteral("signout-%1@salon.test")
                    .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        await(SupabaseConfig::client().auth().signUp(
            email, kPassword, {{QStringLiteral("account_type"), QStringLiteral("pro")}}));
    }

    void SetUp() override
    {
        AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        ui::DialogTestHooks::reset();
        if (!shared::AuthProvider::instance().isAuthenticated())
            await(SupabaseConfig::client().auth().signInWithPassword(email, kPassword));
        ASSERT_TRUE(shared::AuthProvider::instance().isAuthenticated());

        window.resize(800, 600);
        auto *layout = new QVBoxLayout(&window);
        root = new ui::Navigator;
        layout->addWidget(root);
        ui::OverlayHost::install(&window);
        root->addRoute(QStringLiteral("/login"),
                       [](const QVariant &) { return stubPage("login"); });
        root->addRoute(QStringLiteral("/home"), [this](const QVariant &) {
            auto *workspace = new QWidget;
            auto *section = new ui::Navigator(workspace);
            (new QVBoxLayout(workspace))->addWidget(section);
            button = new QPushButton(QStringLiteral("sign out"));
            [[maybe_unused]] auto shown = section->pushPage(button);
            return workspace;
        });
        root->addRoute(QStringLiteral("/settings"),
                       [](const QVariant &) { return stubPage("settings"); });
        [[maybe_unused]] auto home = root->push(QStringLiteral("/home"));
        window.show();
    }

    void TearDown() override { shared::lowerVoluntarySignOut(); }

    ui::SnackBarWidget *snackBar() const
    {
        return ui::OverlayHost::of(&window)->snackBars()->current();
    }

    static constexpr const char *kPassword = "secret12";
    static inline platform::PluginRegistry *registry = nullptr;
    static inline QString email;

    QWidget window;
    ui::Navigator *root = nullptr;
    QPointer<QPushButton> button;
};

TEST_F(ConfirmAndSignOutTest, CancellingAsksInTheMarketsLanguageAndKeepsTheSession)
{
    const struct {
        const char *market;
        const char *title, *message, *cancel;
    } cases[] = {
        {"ci", "Déconnexion", "Voulez-vous vraiment vous déconnecter ?", "Annuler"},
        {"cr", "Cerrar sesión", "¿Realmente quieres cerrar sesión?", "Cancelar"},
    };
    for (const auto &c : cases) {
        AppLanguage::instance()->setMarketId(QString::fromLatin1(c.market));
        ui::DialogTestHooks::reset();
        ui::DialogTestHooks::answerNextConfirm(false);
        await(confirmAndSignOut(button));

        ASSERT_EQ(ui::DialogTestHooks::askedConfirms().size(), 1);
        const ui::ConfirmRequest asked = ui::DialogTestHooks::askedConfirms().first();
        EXPECT_EQ(asked.title, QString::fromUtf8(c.title));
        EXPECT_EQ(asked.message, QString::fromUtf8(c.message));
        EXPECT_EQ(asked.confirmLabel, QString::fromUtf8(c.title));
        EXPECT_EQ(asked.cancelLabel, QString::fromUtf8(c.cancel));
        EXPECT_TRUE(asked.destructive);
        EXPECT_TRUE(asked.dismissible);

        EXPECT_TRUE(shared::AuthProvider::instance().isAuthenticated()) << c.market;
        EXPECT_FALSE(shared::voluntarySignOut());
        EXPECT_EQ(root->currentRouteName(), QStringLiteral("/home"));
        EXPECT_FALSE(button.isNull());
        EXPECT_EQ(snackBar(), nullptr);
    }
}

TEST_F(ConfirmAndSignOutTest, TappingOutsideTheDialogKeepsTheSession)
{
    auto asking = confirmAndSignOut(button);
    ui::Layer *dialog = ui::OverlayHost::of(&window)->topLayer();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
    await(std::move(asking));
    EXPECT_TRUE(shared::AuthProvider::instance().isAuthenticated());
    EXPECT_EQ(root->currentRouteName(), QStringLiteral("/home"));
    EXPECT_EQ(snackBar(), nullptr);
}

TEST_F(ConfirmAndSignOutTest, ConfirmingSignsOutAndReplacesTheWholeNavigationBySignIn)
{
    [[maybe_unused]] auto settings = root->push(QStringLiteral("/settings"));
    ASSERT_EQ(root->depth(), 2);
    ui::DialogTestHooks::answerNextConfirm(true);
    await(confirmAndSignOut(button));

    EXPECT_FALSE(shared::AuthProvider::instance().isAuthenticated());
    EXPECT_FALSE(SupabaseConfig::client().auth().currentSession().has_value());
    // Raised so the root's listener shows no expired-session notice.
    EXPECT_TRUE(shared::voluntarySignOut());
    EXPECT_EQ(root->depth(), 1);
    EXPECT_EQ(root->currentRouteName(), QStringLiteral("/login"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(button.isNull()); // the workspace is gone

    ui::SnackBarWidget *bar = snackBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("Vous avez été déconnecté"));
    EXPECT_EQ(bar->bar().tone, ui::SnackTone::Neutral);
    EXPECT_EQ(bar->bar().durationMs, 4000);
}
