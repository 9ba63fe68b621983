/*
 * Defines the route name constants and registers, on the root navigator, one factory per name that
 * builds its screen. Only the login factory reads the route's argument; every other factory
 * ignores it.
 */
#include "apps/pro/main/AppRoutes.h"

#include "apps/pro/onboarding/OnboardingScreen.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/login/LoginScreen.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "apps/pro/screens/signup/SignupScreen.h"
#include "apps/pro/screens/splash/SplashScreen.h"
#include "platform/ui/Navigator.h"

#include <QString>
#include <QVariant>

namespace brisq::app {

namespace routes {
// These constants are the names the root navigator resolves on push, replace and clearAndPush. The
// destinations and the session-expiry listener use the same constants, so a string changed here
// changes every caller with it.
const QString kSplash = QStringLiteral("/splash");
const QString kLogin = QStringLiteral("/login");
const QString kSignup = QStringLiteral("/signup");
const QString kOnboarding = QStringLiteral("/onboarding");
const QString kHome = QStringLiteral("/home");
const QString kNotifications = QStringLiteral("/notifications");
} // namespace routes

void registerAppRoutes(ui::Navigator &root)
{
    // Each factory returns a new screen on every call, so reopening a route builds the screen
    // again from scratch.
    root.addRoute(routes::kSplash, [](const QVariant &) { return new SplashScreen; });
    // Only a real true asks for the expired-session notice.
    root.addRoute(routes::kLogin, [](const QVariant &argument) {
        // An empty argument, as from a plain push, fails the type test and gives false. The int 1
        // also fails it, even though toBool alone would turn it into true.
        const bool expired = argument.typeId() == QMetaType::Bool && argument.toBool();
        return new LoginScreen(expired);
    });
    root.addRoute(routes::kSignup, [](const QVariant &) { return new SignupScreen; });
    root.addRoute(routes::kOnboarding, [](const QVariant &) { return new OnboardingScreen; });
    root.addRoute(routes::kHome, [](const QVariant &) { return new BottomNavScreen; });
    root.addRoute(routes::kNotifications, [](const QVariant &) { return new NotificationsScreen; });
}

} // namespace brisq::app
