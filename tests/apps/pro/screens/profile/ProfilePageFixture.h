#pragma once

// A window with a navigator and an overlay area, the application on the real gateway, the
// snack bars shown, and the profile editor opened on it.
#include "apps/pro/screens/profile/EditProfileScreen.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace brisq::test {

class ProfilePageTest : public ::testing::Test {
protected:
    ProfilePageTest()
    {
        window.resize(1000, 900);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        navigator = new ui::Navigator(&window);
        column->addWidget(navigator);
        ui::OverlayHost::install(&window);
        window.show();
        [[maybe_unused]] QCoro::Task<QVariant> base = navigator->pushPage(new QWidget);
        QObject::connect(ui::OverlayHost::rootOf(&window)->snackBars(), &ui::SnackBarQueue::shown,
                         &window, [this](const QString &text) { snacks.append(text); });
    }

    ~ProfilePageTest() override { ui::DialogTestHooks::reset(); }

    app::profile::EditProfileScreen *open()
    {
        auto *screen = new app::profile::EditProfileScreen;
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(screen);
        EXPECT_TRUE(AppHarness::waitUntil([screen] { return !screen->isLoading(); }));
        return screen;
    }

    // The professional's row as the database holds it.
    static QVariantMap storedRow(const QString &id)
    {
        const server::DbResult result = TestDatabase::instance().exec(
            QStringLiteral("select to_jsonb(p)::text from public.professionals p where id = $1"),
            {id});
        return QJsonDocument::fromJson(result.scalar().value_or(QString()).toUtf8())
            .toVariant()
            .toMap();
    }

    AppHarness app;
    QWidget window;
    ui::Navigator *navigator = nullptr;
    QStringList snacks;
};

} // namespace brisq::test
