/*
 * Tests LoyaltyService::resolveOwnerId against a running gateway. The first test signs up a pro,
 * then writes an employee row straight into the database with salon_id set to the owner's id. It
 * checks that the owner and the employee both resolve to the owner, that an id with no row
 * resolves to itself, and that the owner still resolves to itself once its salon_id is null. The
 * second test switches the transport offline and requires the network failure to surface as a
 * thrown NetworkError.
 */
#include "shared_lib/services/LoyaltyService.h"

#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/auth/AuthProvider.h"
#include "tests/shared_lib/auth/TestKit.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

// A salon owner signed in, with one employee of theirs (made by superuser, as the staff
// invitation would).
TEST(OwnerLookupTest, MemberIdsResolveToTheSalonOwner)
{
    test::GatewayClient c(test::GatewayProcess::shared());
    ProSignUp form;
    form.email = test::uniqueEmail("owner");
    form.password = QStringLiteral("secret12");
    form.firstName = QStringLiteral("Awa");
    form.market = QStringLiteral("ci");
    // The session read on the next line only exists if the sign-up succeeded, so a failure stops
    // the test here rather than dereferencing an empty session.
    ASSERT_TRUE(await(AuthProvider(*c.client).signUpPro(form)));
    const QString ownerId = c.client->auth().currentSession()->user.id;
    const QString employeeId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString unknownId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The employee row is inserted directly because only a superuser may write it; its salon_id
    // links it to the owner, which is what the lookup follows.
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.professionals (id, salon_id, role) "
                       "values ($1, $2, 'employee')"),
        {employeeId, ownerId});

    struct Case {
        const char *name;
        QString id;
        QString expected;
    };
    // Each case pairs an input id with the id the lookup must return, and the name labels a
    // failing case.
    const Case withSalonId[] = {
        {"owner (salon id = own id)", ownerId, ownerId},
        {"employee", employeeId, ownerId},
        {"no row", unknownId, unknownId},
    };
    for (const Case &k : withSalonId)
        EXPECT_EQ(await(LoyaltyService::resolveOwnerId(*c.client, k.id)), k.expected) << k.name;

    // This clears the owner's own salon_id to show that the lookup falls back to the id it was
    // given.
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set salon_id = null where id = $1"), {ownerId});
    EXPECT_EQ(await(LoyaltyService::resolveOwnerId(*c.client, ownerId)), ownerId)
        << "owner without salon id";
}

TEST(OwnerLookupTest, AFailedReadReachesTheCaller)
{
    test::GatewayClient c(test::GatewayProcess::shared());
    // With the transport offline the read fails, and the exception must reach the awaiting caller
    // instead of being turned into a fallback id.
    c.transport->offline = true;
    EXPECT_THROW(await(LoyaltyService::resolveOwnerId(*c.client, QStringLiteral("x"))),
                 backend::NetworkError);
}
