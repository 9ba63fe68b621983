/*
 * Builds the first-run tour's steps for each of the five sections. A small builder fills a step's
 * texts, icon and two colour roles. pointingAt adds a target that is looked up by anchor when the
 * step needs it. forSection picks the part by section index and hands the workspace's
 * navigation-entry measurement to the part's first step only.
 */
#include "apps/pro/tour/FirstRunTourSteps.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/tour/TourTexts.h"
#include "apps/pro/tour/OnboardingAnchors.h"

namespace brisq::app::FirstRunTourSteps {

namespace {

using Role = QColor AppThemeColors::*;

// Sets the texts, icon and the two colour roles; every other field keeps the default a fresh
// CoachMarkStep gives it, so a step built here has no target until pointingAt or forSection adds
// one.
CoachMarkStep step(const QString &title, const QString &body, KitIcon icon, Role accent,
                   Role soft)
{
    CoachMarkStep s;
    s.title = title;
    s.body = body;
    s.icon = icon;
    s.accent = accent;
    s.soft = soft;
    return s;
}

// The lambda captures the anchor by value and asks the registry each time it runs, not now. A
// section that registers its widget later, or rebuilds it, is still found, and a destroyed widget
// yields nullptr.
CoachMarkStep pointingAt(CoachMarkStep s, OnboardingAnchor anchor)
{
    s.target = [anchor]() { return OnboardingAnchors::widget(anchor); };
    return s;
}

// An empty name falls back to the common welcome text. Otherwise arg() puts the name into the
// lowest-numbered placeholder of the translated title.
QString welcomeTitle(const QString &firstName)
{
    if (firstName.isEmpty())
        return common::welcomeText();
    return tourtext::welcomeNameTitle().arg(firstName);
}

// Two steps: the greeting, which has no anchor and so gets only the navigation entry from
// forSection, then the Today header's bell.
QList<CoachMarkStep> today(const QString &firstName)
{
    const Role accent = &AppThemeColors::warning;
    const Role soft = &AppThemeColors::warningContainer;
    return {
        step(welcomeTitle(firstName), tourtext::spaceReadyText(), KitIcon::StarFilled, accent,
             soft),
        pointingAt(step(tourtext::notificationsStepTitle(), tourtext::notificationsStepText(),
                        KitIcon::Bell, accent, soft),
                   OnboardingAnchor::TodayNotifBell),
    };
}

// The first title is the same literal in every language. The second step's anchor is chosen by
// orientation now, when the part is built, so a later rotation does not change it.
QList<CoachMarkStep> calendar(bool landscape)
{
    const Role accent = &AppThemeColors::info;
    const Role soft = &AppThemeColors::infoContainer;
    return {
        step(QStringLiteral("Agenda"), tourtext::agendaStepText(), KitIcon::Calendar, accent, soft),
        pointingAt(step(tourtext::shareStepTitle(), tourtext::shareStepText(), KitIcon::Inbox,
                        accent, soft),
                   OnboardingAnchors::calendarShareFor(landscape)),
    };
}

// A single step with no anchor, so the Clients part points only at its navigation entry.
QList<CoachMarkStep> clients()
{
    return {
        step(tourtext::clientsStepTitle(), tourtext::clientsStepText(), KitIcon::People,
             &AppThemeColors::accent, &AppThemeColors::accentContainer),
    };
}

QList<CoachMarkStep> activity()
{
    const Role accent = &AppThemeColors::ink;
    const Role soft = &AppThemeColors::inkContainer;
    return {
        step(tourtext::dashboardStepTitle(), tourtext::dashboardStepText(), KitIcon::Chart, accent,
             soft),
        pointingAt(step(tourtext::resultsForecastStepTitle(), tourtext::resultsForecastStepText(),
                        KitIcon::Refresh, accent, soft),
                   OnboardingAnchor::ActivityForecast),
    };
}

// Four steps in accent colours, except the public-page step, which uses the success pair.
QList<CoachMarkStep> profile()
{
    const Role accent = &AppThemeColors::accent;
    const Role soft = &AppThemeColors::accentContainer;
    return {
        step(common::profileLabel(), tourtext::profileStepText(), KitIcon::Person, accent, soft),
        pointingAt(step(tourtext::servicesStepTitle(), tourtext::servicesStepText(), KitIcon::Star,
                        accent, soft),
                   OnboardingAnchor::ProfileServices),
        pointingAt(step(tourtext::activityStepTitle(), tourtext::activityStepText(), KitIcon::Clock,
                        accent, soft),
                   OnboardingAnchor::ProfileActivity),
        pointingAt(step(tourtext::publicPageStepTitle(), tourtext::publicPageStepText(),
                        KitIcon::Eye, &AppThemeColors::success, &AppThemeColors::successContainer),
                   OnboardingAnchor::ProfileEditPage),
    };
}

} // namespace

// The section number picks a builder. Each of the five builders returns at least one step.
QList<CoachMarkStep> forSection(int section, const QString &firstName,
                                std::function<std::optional<QRect>()> navigationEntry,
                                bool landscape)
{
    QList<CoachMarkStep> steps;
    switch (section) {
    case 0:
        steps = today(firstName);
        break;
    case 1:
        steps = calendar(landscape);
        break;
    case 2:
        steps = clients();
        break;
    case 3:
        steps = activity();
        break;
    case 4:
        steps = profile();
        break;
    // Returns before the assignment below, so first() never runs on an empty list for an unknown
    // index such as 5 or -1.
    default:
        return {};
    }
    // Only the first step gets the navigation rectangle. The later steps keep the anchor targets
    // that pointingAt gave them.
    steps.first().targetRect = std::move(navigationEntry);
    return steps;
}

} // namespace brisq::app::FirstRunTourSteps
