#pragma once

// The page window with the profile editor opened on it.
#include "apps/pro/screens/profile/EditProfileScreen.h"
#include "tests/apps/pro/screens/PageWindowTest.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace brisq::test {

class ProfilePageTest : public PageWindowTest {
protected:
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

};

} // namespace brisq::test
