// Edge functions through the client against the gateway: a reply that is not a success is a
// FunctionsError with the status, the service's code and its message.
#include "tests/platform/backend_client/LiveFixture.h"
#include "tests/support/GatewayClient.h"

#include "platform/backend_client/common/BackendError.h"
#include "tests/support/Async.h"

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::backend;

TEST(FunctionsLiveTest, RefusedCallsFailWithStatusCodeAndMessage)
{
    test::SalonAccount salon = test::signUpSalon(QStringLiteral("fn-refused"));
    auto anonymous = test::makeGatewayClient(false);
    struct Case {
        const char *what;
        SupabaseClient *client;
        QString function;
        QVariant body;
        int status;
        QString code;
        QString message;
    };
    const Case cases[] = {
        {"unknown function", salon.client.get(), QStringLiteral("no-such-function"), QVariantMap{},
         404, QStringLiteral("NOT_FOUND"), QStringLiteral("Requested function was not found")},
        {"body that is no object", salon.client.get(), QStringLiteral("create-employee"),
         QVariantList{1, 2}, 400, QStringLiteral("BAD_REQUEST"),
         QStringLiteral("The body must be a JSON object")},
        {"no signed-in user", anonymous.get(), QStringLiteral("delete-account"), QVariant(), 401,
         QString(), QStringLiteral("Invalid JWT")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const QVariant reply = test::await(c.client->functions().invoke(c.function, c.body));
            ADD_FAILURE() << "succeeded with " << reply.toString().toStdString();
        } catch (const FunctionsError &e) {
            EXPECT_EQ(e.status(), c.status);
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.message(), c.message);
            EXPECT_TRUE(e.text().contains(QString::number(c.status))) << e.text().toStdString();
        }
    }
    EXPECT_TRUE(salon.client->auth().currentSession()) << "the owner still has an account";
}
