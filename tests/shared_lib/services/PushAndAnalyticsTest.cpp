// Push token registration (off on this platform, and the path it takes where a platform gives
// a token) and analytics events.
#include "shared_lib/services/AnalyticsService.h"
#include "shared_lib/services/FcmTokenService.h"

#include "platform/plugins/push/DesktopPushMessaging.h"
#include "shared_lib/constants/PreferenceKeys.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"

#include <QTest>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

namespace {

// A push platform that gives tokens, as Apple machines do; renewals are emitted by the test.
class TokenPushMessaging : public platform::PushMessaging {
public:
    std::optional<QString> platformTokenValue = QStringLiteral("apns-1");
    std::optional<QString> tokenValue = QStringLiteral("fcm-1");

    QCoro::Task<std::optional<QString>> platformToken() override { co_return platformTokenValue; }
    QCoro::Task<std::optional<QString>> token() override { co_return tokenValue; }
    QCoro::Task<platform::PushAuthorization> authorizationStatus() override
    {
        co_return platform::PushAuthorization::Authorized;
    }
    QCoro::Task<platform::PushAuthorization> requestPermission() override
    {
        co_return platform::PushAuthorization::Authorized;
    }
    QCoro::Task<std::optional<platform::PushMessage>> initialMessage() override
    {
        co_return std::nullopt;
    }
};

class PushTokenTest : public test::ServiceTest {
protected:
    QVariantList tokens() { return rowsWhere("fcm_tokens", "user_id", ownerId); }
};

} // namespace

TEST_F(PushTokenTest, WithoutAPlatformTokenPushStaysOff)
{
    platform::DesktopPushMessaging push;
    platform::PushMessageSource source;
    push.setSource(&source);
    FcmTokenService service(pro.get(), &push);
    await(service.save());
    Q_EMIT push.onTokenRefresh(QStringLiteral("never-subscribed"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tokens().isEmpty());
    EXPECT_TRUE(crashes->reports.isEmpty()) << "not an error";
}

TEST_F(PushTokenTest, TokenIsUpsertedAndRenewalsFollowTheSignedInUser)
{
    prefs->setValue(prefs::market_id, QStringLiteral("cr"));
    TokenPushMessaging push;
    FcmTokenService service(pro.get(), &push);
    await(service.save());
    await(service.save());
    QVariantList rows = tokens();
    ASSERT_EQ(rows.size(), 1) << "one row per user and token";
    const QVariantMap row = rows.first().toMap();
    EXPECT_EQ(row.value("token").toString(), "fcm-1");
    EXPECT_EQ(row.value("platform").toString(), PlatformSupport::operatingSystem());
    EXPECT_EQ(row.value("locale").toString(), "es");
    EXPECT_EQ(row.value("app").toString(), "pro");

    Q_EMIT push.onTokenRefresh(QStringLiteral("fcm-2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tokens().size() == 2; }, 10000));

    await(pro->auth().signOut());
    Q_EMIT push.onTokenRefresh(QStringLiteral("fcm-3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(tokens().size(), 2) << "a renewal after sign-out writes nothing";
    EXPECT_TRUE(crashes->reports.isEmpty());
}

TEST_F(PushTokenTest, WithoutSignedInUserNothingIsWritten)
{
    TokenPushMessaging push;
    const auto anonymous = test::makeGatewayClient(false);
    FcmTokenService service(anonymous.get(), &push);
    await(service.save());
    EXPECT_TRUE(tokens().isEmpty());
    EXPECT_TRUE(crashes->reports.isEmpty());
}

TEST(AnalyticsServiceTest, NullParametersAreDroppedAndOthersKeptOrTurnedToText)
{
    const QDateTime when(QDate(2030, 1, 7), QTime(9, 30), Qt::UTC);
    const QVariantMap cleaned = AnalyticsService::cleanParameters(
        {{"none", QVariant()}, {"count", 3}, {"flag", true}, {"when", when}});
    EXPECT_EQ(cleaned, (QVariantMap{{"count", 3},
                                    {"flag", true},
                                    {"when", QStringLiteral("2030-01-07T09:30:00.000Z")}}));
    EXPECT_EQ(cleaned.value("count").typeId(), QMetaType::Int);
    EXPECT_EQ(AnalyticsService::cleanParameters({{"price", 12.5}, {"list", QVariantList{1, "a"}}}),
              (QVariantMap{{"price", 12.5}, {"list", QStringLiteral("[1,\"a\"]")}}));

    platform::MemoryAnalytics analytics;
    AnalyticsService service(&analytics);
    await(service.logEvent("unavailability_added", {{"type", "recurring_mondays"}}));
    ASSERT_EQ(analytics.events.size(), 1);
    EXPECT_EQ(analytics.events.first().name, "unavailability_added");
    EXPECT_EQ(analytics.events.first().parameters.value("type").toString(), "recurring_mondays");
}
