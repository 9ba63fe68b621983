/*
 * Checks DesktopPushMessaging. This platform gives no push token and no permission decision, so
 * push stays off, while messages still arrive from a PushMessageSource set with setSource.
 * Foreground and opened messages come out as the onMessage and onMessageOpenedApp signals, and
 * initialMessage hands out the source's launch message once.
 */
#include "platform/plugins/push/DesktopPushMessaging.h"

#include "tests/support/Async.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace brisq::platform;
using brisq::test::await;

TEST(DesktopPushMessaging, ThisPlatformGivesNoTokenSoPushStaysOff)
{
    DesktopPushMessaging push;
    EXPECT_FALSE(await(push.platformToken()));
    EXPECT_FALSE(await(push.token()));
    EXPECT_EQ(await(push.authorizationStatus()), PushAuthorization::NotDetermined);
    // requestPermission cannot change the answer on this platform.
    EXPECT_EQ(await(push.requestPermission()), PushAuthorization::NotDetermined);
    EXPECT_FALSE(await(push.initialMessage()));
}

TEST(DesktopPushMessaging, DeliversTheMessagesOfItsSource)
{
    PushMessageSource source;
    // The launch message is set before setSource, so it is already waiting when the plug-in is
    // attached.
    source.launchMessage = PushMessage{QStringLiteral("launch"), std::nullopt, {}};
    DesktopPushMessaging push;
    push.setSource(&source);
    QSignalSpy foreground(&push, &PushMessaging::onMessage);
    QSignalSpy opened(&push, &PushMessaging::onMessageOpenedApp);

    // A message is an id, an optional notification and a data map; this one has a title but no
    // body.
    const PushMessage shown{QStringLiteral("m1"),
                            PushNotification{QStringLiteral("Nouveau RDV"), std::nullopt},
                            {{QStringLiteral("type"), QStringLiteral("booking")}}};
    source.deliverForeground(shown);
    source.deliverOpened(PushMessage{QStringLiteral("m2"), std::nullopt, {}});

    ASSERT_EQ(foreground.size(), 1);
    // value<PushMessage> extracts the message the signal carried.
    const auto received = foreground.at(0).at(0).value<PushMessage>();
    EXPECT_EQ(received.messageId, QStringLiteral("m1"));
    ASSERT_TRUE(received.notification);
    EXPECT_EQ(received.notification->title, QStringLiteral("Nouveau RDV"));
    EXPECT_FALSE(received.notification->body);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<PushMessage>().messageId, QStringLiteral("m2"));

    // The launch message is handed out once.
    const auto launch = await(push.initialMessage());
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->messageId, QStringLiteral("launch"));
    // The first call consumed the launch message, so the second gives nothing.
    EXPECT_FALSE(await(push.initialMessage()));
}
