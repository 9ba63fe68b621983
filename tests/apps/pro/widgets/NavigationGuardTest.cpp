#include "apps/pro/widgets/common/NavigationGuard.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

namespace {

// A salon owner signed up through the gateway (the sign-up makes their row, role "owner").
QString signUpOwner(backend::SupabaseClient &client)
{
    const QString email = QStringLiteral("guard-%1@salon.test")
                              .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    const auto response =
        test::await(client.auth().signUp(email, QStringLiteral("secret12"),
                                         {{QStringLiteral("account_type"), QStringLiteral("pro")},
                                          {QStringLiteral("first_name"), QStringLiteral("Awa")}}));
    EXPECT_TRUE(response.session.has_value());
    return response.session ? response.session->user.id : QString();
}

} // namespace

class NavigationGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        test::GatewayProcess &gateway = test::GatewayProcess::shared();
        ASSERT_TRUE(gateway.url().isValid()) << "gateway not started";
        client = test::makeClient(gateway.url(), gateway.anonKey());
        NavigationGuard::setRoleReader([this]() { return NavigationGuard::readRoleWith(*client); });
        window.resize(800, 600);
        ui::OverlayHost::install(&window);
        window.show();
    }
    void TearDown() override { NavigationGuard::setRoleReader({}); }

    // Whether the action ran, and the snack bar shown (empty when none).
    std::pair<bool, QString> tryOwnerAction()
    {
        bool ran = false;
        test::await(NavigationGuard::checkOwnerAccessThen(&window, [&]() { ran = true; }));
        ui::SnackBarQueue *bars = ui::OverlayHost::of(&window)->snackBars();
        QString shown;
        if (ui::SnackBarWidget *bar = bars->current()) {
            shown = bar->text();
            EXPECT_EQ(bar->backgroundColor(), QColor(0xFF, 0x98, 0x00));
            EXPECT_EQ(bar->bar().durationMs, 4000);
        }
        bars->clear();
        return {ran, shown};
    }

    std::unique_ptr<backend::SupabaseClient> client;
    QWidget window;
};

TEST_F(NavigationGuardTest, OnlyTheOwnerPasses)
{
    const QString refused = QStringLiteral("Accès réservé au propriétaire de l'organisation");
    EXPECT_EQ(tryOwnerAction(), std::make_pair(false, refused)) << "nobody signed in";

    const QString id = signUpOwner(*client);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(tryOwnerAction(), std::make_pair(true, QString())) << "owner";

    struct Case {
        const char *name;
        const char *sql;
    };
    const Case cases[] = {
        {"employee", "update public.professionals set role = 'employee' where id = $1"},
        {"no role", "update public.professionals set role = null where id = $1"},
        {"no row", "delete from public.professionals where id = $1"},
    };
    for (const Case &k : cases) {
        test::TestDatabase::instance().exec(QString::fromLatin1(k.sql), {id});
        EXPECT_EQ(tryOwnerAction(), std::make_pair(false, refused)) << k.name;
    }
}

TEST_F(NavigationGuardTest, AFailedReadRefusesInSpanishToo)
{
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    // The role read goes to an address where nothing answers: the read fails.
    auto unreachable =
        test::makeClient(QUrl(QStringLiteral("http://127.0.0.1:1")), QStringLiteral("key"));
    NavigationGuard::setRoleReader([&]() -> QCoro::Task<std::optional<QString>> {
        const QVariantList rows =
            co_await unreachable->from(QStringLiteral("professionals")).select().execute();
        co_return rows.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("owner"));
    });
    EXPECT_FALSE(test::await(NavigationGuard::checkIsOwner()));
    EXPECT_EQ(tryOwnerAction(),
              std::make_pair(false, QStringLiteral("Acceso reservado al propietario del negocio")));
}

TEST_F(NavigationGuardTest, TheOwnerGetsTheScreenPushedTheOthersStay)
{
    auto *navigator = new ui::Navigator(&window);
    auto *start = new QWidget;
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(start);
    const auto openScreen = [start] {
        return test::await(NavigationGuard::checkOwnerAccess(start, [] { return new QWidget; }));
    };

    openScreen();
    EXPECT_EQ(navigator->depth(), 1) << "nobody signed in";

    ASSERT_FALSE(signUpOwner(*client).isEmpty());
    openScreen();
    EXPECT_EQ(navigator->depth(), 2) << "owner";
    EXPECT_NE(navigator->currentPage(), start);
}
