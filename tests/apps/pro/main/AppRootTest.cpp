#include "apps/pro/main/AppRoot.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/Navigator.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

using namespace brisq;

TEST(AppRootTest, StartsOnTheGivenRouteWithTheApplicationSignedOut)
{
    test::AppHarness app;
    const test::TestAccount pro = app.createPro();
    EXPECT_FALSE(pro.id.isEmpty());
    EXPECT_FALSE(app.client().auth().currentSession().has_value());
    app.startRoot(QStringLiteral("/login"));
    EXPECT_EQ(app.navigator().currentRouteName(), QStringLiteral("/login"));
    app.signIn(pro);
    EXPECT_TRUE(app.client().auth().currentSession().has_value());
}
