#pragma once

#include <QString>
#include <QWidget>

namespace brisq::app {

// The widgets the first-run tour points at, which the sections register as they build them
// (a section built later, or rebuilt, registers again; a destroyed widget is forgotten).
//
//   OnboardingAnchors::attach(OnboardingAnchor::TodayNotifBell, bell);
//   step.target = [] { return OnboardingAnchors::widget(OnboardingAnchor::TodayNotifBell); };
enum class OnboardingAnchor {
    NavBar,                 // the compact tab bar
    TodayNotifBell,         // the bell of the Today header
    Calendar,
    CalendarSharePortrait,  // the calendar's share-availability button, in each orientation
    CalendarShareLandscape,
    ActivityDashboard,
    ActivityForecast,       // the results / forecast switch of the statistics section
    ProfileServices,        // three blocks of the profile section
    ProfileActivity,
    ProfileEditPage,
};

namespace OnboardingAnchors {

void attach(OnboardingAnchor anchor, QWidget *widget);
// The registered widget, or nullptr.
QWidget *widget(OnboardingAnchor anchor);
// "ob_" + the anchor's name, also given to the registered widget as its object name when it
// has none.
QString debugLabel(OnboardingAnchor anchor);
// The share button of the orientation the window is in.
OnboardingAnchor calendarShareFor(bool landscape);

} // namespace OnboardingAnchors

} // namespace brisq::app
