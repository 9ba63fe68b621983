/*
 * Keeps a process-wide table of the widgets the tour points at, with one slot per anchor. The slot
 * is written by attach and read by widget. Each slot is a QPointer, so a destroyed widget reads
 * back as nullptr without having to be detached.
 */
#include "apps/pro/tour/OnboardingAnchors.h"

#include <QPointer>

#include <array>

namespace brisq::app::OnboardingAnchors {

namespace {

// This counts on ProfileEditPage being the last enumerator. An anchor added after it would index
// past the array.
constexpr int kCount = int(OnboardingAnchor::ProfileEditPage) + 1;

// A function-local static is built on first use, so attach can run from any section's setup
// without depending on the order in which globals are initialised.
std::array<QPointer<QWidget>, kCount> &registered()
{
    static std::array<QPointer<QWidget>, kCount> widgets;
    return widgets;
}

} // namespace

void attach(OnboardingAnchor anchor, QWidget *widget)
{
    // A later attach for the same anchor replaces the earlier widget, and nullptr empties the
    // slot.
    registered()[size_t(anchor)] = widget;
    // The widget is named only when it has no name yet, so a name the section already set is kept.
    if (widget && widget->objectName().isEmpty())
        widget->setObjectName(debugLabel(anchor));
}

QWidget *widget(OnboardingAnchor anchor)
{
    return registered()[size_t(anchor)].data();
}

QString debugLabel(OnboardingAnchor anchor)
{
    switch (anchor) {
    case OnboardingAnchor::NavBar:
        return QStringLiteral("ob_navBar");
    case OnboardingAnchor::TodayNotifBell:
        return QStringLiteral("ob_todayNotifBell");
    case OnboardingAnchor::Calendar:
        return QStringLiteral("ob_calendar");
    case OnboardingAnchor::CalendarSharePortrait:
        return QStringLiteral("ob_calendarSharePortrait");
    case OnboardingAnchor::CalendarShareLandscape:
        return QStringLiteral("ob_calendarShareLandscape");
    case OnboardingAnchor::ActivityDashboard:
        return QStringLiteral("ob_activityDashboard");
    case OnboardingAnchor::ActivityForecast:
        return QStringLiteral("ob_activityForecast");
    case OnboardingAnchor::ProfileServices:
        return QStringLiteral("ob_profileServices");
    case OnboardingAnchor::ProfileActivity:
        return QStringLiteral("ob_profileActivity");
    case OnboardingAnchor::ProfileEditPage:
        return QStringLiteral("ob_profileEditPage");
    }
    // Reached only for a value outside the enumerators, which gets an empty label.
    return {};
}

OnboardingAnchor calendarShareFor(bool landscape)
{
    return landscape ? OnboardingAnchor::CalendarShareLandscape
                     : OnboardingAnchor::CalendarSharePortrait;
}

} // namespace brisq::app::OnboardingAnchors
