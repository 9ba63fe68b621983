/*
 * Tests the notification service against in-memory local notifications and a push source that the
 * test drives. Foreground pushes become local notifications only when their display part has text.
 * Taps and opened pushes route to /notifications, and so does the push that launched the app.
 * Desktop registers both plugins on the active registry before sign-in and before the root starts,
 * so the service finds them from the first route on.
 */
#include "apps/pro/notifications/NotificationService.h"

#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/notifications/MemoryNotifications.h"
#include "platform/plugins/push/DesktopPushMessaging.h"
#include "platform/ui/Navigator.h"
#include "tests/apps/pro/screens/notifications/NotificationScreenSupport.h"

#include <gtest/gtest.h>

using namespace brisq;
using app::NotificationService;
using platform::PushMessage;
using platform::PushNotification;
using test::AppHarness;

namespace {

// The application with local notifications kept in memory and push messages from a source
// the test plays.
struct Desktop {
    // The source is a member, so it lives as long as the plugins that point at it for the whole
    // test.
    Desktop()
    {
        notifications = new platform::MemoryNotifications;
        push = new platform::DesktopPushMessaging;
        push->setSource(&source);
        platform::PluginRegistry::active()->registerPlugin(QStringLiteral("MemoryNotifications"),
                                                           notifications);
        platform::PluginRegistry::active()->registerPlugin(QStringLiteral("DesktopPushMessaging"),
                                                           push);
    }
    platform::PushMessageSource source;
    platform::MemoryNotifications *notifications;
    platform::DesktopPushMessaging *push;
};

// Builds a push with a fixed message id and a display part holding the given title and body;
// either may be nullopt.
PushMessage message(std::optional<QString> title, std::optional<QString> body,
                    const QVariantMap &data = {})
{
    PushMessage m;
    m.messageId = QStringLiteral("m");
    m.notification = PushNotification{std::move(title), std::move(body)};
    m.data = data;
    return m;
}

} // namespace

TEST(NotificationServiceTest, APushInFrontIsShownWhenItsDisplayPartHasText)
{
    AppHarness app;
    Desktop desktop;
    test::signInOwner(app);
    app.startRoot(QStringLiteral("/home"));

    // A data-only push, one with absent texts, and one with only blank texts are all dropped, so
    // whitespace counts as no text.
    PushMessage dataOnly;
    dataOnly.data = {{"type", "new_appointment"}};
    desktop.source.deliverForeground(dataOnly);
    desktop.source.deliverForeground(message(std::nullopt, std::nullopt));
    desktop.source.deliverForeground(message(" ", ""));
    EXPECT_TRUE(desktop.notifications->shown.isEmpty());

    desktop.source.deliverForeground(
        message("Nouveau rendez-vous", "Aya a réservé", {{"type", "new_appointment"}}));
    desktop.source.deliverForeground(message("Avis", "5 étoiles", {{"type", 5}}));
    ASSERT_EQ(desktop.notifications->shown.size(), 2);
    const auto &first = desktop.notifications->shown.at(0);
    const auto &second = desktop.notifications->shown.at(1);
    EXPECT_EQ(first.title, "Nouveau rendez-vous");
    EXPECT_EQ(first.body, "Aya a réservé");
    EXPECT_EQ(first.payload, QString("new_appointment"));
    EXPECT_EQ(second.payload, std::nullopt) << "a type that is not text gives no payload";
    // Each shown notification gets its own id, kept within [0, 999999) as the loop below checks.
    EXPECT_NE(first.id, second.id);

    desktop.source.deliverForeground(message("Nouveau rendez-vous", std::nullopt));
    desktop.source.deliverForeground(message(std::nullopt, "Aya a réservé"));
    ASSERT_EQ(desktop.notifications->shown.size(), 4) << "either text may be absent";
    EXPECT_EQ(desktop.notifications->shown.at(2).title, "Nouveau rendez-vous");
    EXPECT_EQ(desktop.notifications->shown.at(2).body, "");
    EXPECT_EQ(desktop.notifications->shown.at(3).title, "");
    EXPECT_EQ(desktop.notifications->shown.at(3).body, "Aya a réservé");
    for (const auto &shown : desktop.notifications->shown) {
        EXPECT_GE(shown.id, 0);
        EXPECT_LT(shown.id, 999999);
    }
}

// A tap and an opened push each route to /notifications even when the list is current, so two list
// pages stack and the depth rises by 2.
TEST(NotificationServiceTest, EveryTapOpensTheListEvenWhenItIsOpen)
{
    AppHarness app;
    Desktop desktop;
    test::signInOwner(app);
    app.startRoot(QStringLiteral("/home"));
    const int depth = app.navigator().depth();

    desktop.notifications->tap(QStringLiteral("new_appointment"));
    EXPECT_EQ(app.navigator().currentRouteName(), QStringLiteral("/notifications"));
    desktop.source.deliverOpened(message("Nouveau rendez-vous", "Aya a réservé"));
    EXPECT_EQ(app.navigator().currentRouteName(), QStringLiteral("/notifications"));
    EXPECT_EQ(app.navigator().depth(), depth + 2) << "a second copy over the first";
}

TEST(NotificationServiceTest, ThePushThatLaunchedTheApplicationOpensTheList)
{
    AppHarness app;
    Desktop desktop;
    // Set before the app starts, so the service picks it up at startup; the route is waited for
    // because it is taken after the root is up.
    desktop.source.launchMessage = message("Nouveau rendez-vous", "Aya a réservé");
    test::signInOwner(app);
    app.startRoot(QStringLiteral("/home"));
    EXPECT_TRUE(AppHarness::waitUntil(
        [&] { return app.navigator().currentRouteName() == QStringLiteral("/notifications"); }));
}

TEST(NotificationServiceTest, WithoutANotificationServiceNothingIsShownAndNothingFails)
{
    AppHarness app;
    Desktop desktop;
    // With the plugin unavailable, showForeground returns false and records nothing, without
    // failing.
    desktop.notifications->available = false;
    test::signInOwner(app);
    app.startRoot(QStringLiteral("/home"));
    EXPECT_FALSE(NotificationService::showForeground(message("Titre", "Texte")));
    EXPECT_TRUE(desktop.notifications->shown.isEmpty());
}
