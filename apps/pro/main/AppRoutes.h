#pragma once

class QString;

namespace brisq::ui {
class Navigator;
}

namespace brisq::app {

// The root navigator's named routes. "/login" takes an optional argument: true when the
// session expired (the sign-in screen then says so).
void registerAppRoutes(ui::Navigator &root);

namespace routes {
extern const QString kSplash;        // "/splash", the initial route
extern const QString kLogin;         // "/login"
extern const QString kSignup;        // "/signup"
extern const QString kOnboarding;    // "/onboarding"
extern const QString kHome;          // "/home"
extern const QString kNotifications; // "/notifications"
} // namespace routes

} // namespace brisq::app
