/*
 * Connects the first-run tour to the workspace through a TourWorkspace of callbacks. Each callback
 * holds a QPointer, so once the workspace is gone they return neutral values instead of using it.
 * installFirstRunTour registers the nav-bar anchor, has the tour check itself after the
 * workspace's first frame and forwards each section change to it.
 */
#include "apps/pro/screens/home/WorkspaceTour.h"

#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/tour/FirstRunTour.h"
#include "apps/pro/tour/OnboardingAnchors.h"

#include <QPointer>

namespace brisq::app {

namespace {

// A missing, hidden or zero-sized widget has no rect, so the tour has nothing to point at.
std::optional<QRect> globalRectOf(const QWidget *widget)
{
    if (!widget || !widget->isVisible() || widget->size().isEmpty())
        return std::nullopt;
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

TourWorkspace hooksOf(BottomNavScreen *workspace)
{
    const QPointer<BottomNavScreen> screen(workspace);
    TourWorkspace hooks;
    hooks.widget = workspace;
    // Falls back to section 0 once the workspace is gone.
    hooks.currentSection = [screen] { return screen ? screen->selectedSection() : 0; };
    hooks.selectSection = [screen](int section) {
        if (screen)
            screen->showSection(section);
    };
    hooks.navigationEntry = [screen](int section) -> std::optional<QRect> {
        if (!screen)
            return std::nullopt;
        // The desktop layout has one widget per entry; the compact layout has only the bar, so the
        // tab's icon rect is worked out from the bar's global rect.
        if (screen->isDesktop())
            return globalRectOf(screen->sectionEntry(section));
        const std::optional<QRect> bar = globalRectOf(screen->navBar());
        if (!bar)
            return std::nullopt;
        return compactTabIconRect(*bar, section);
    };
    // Landscape means the window is strictly wider than tall; a square window counts as portrait.
    hooks.isLandscape = [screen] {
        return screen && screen->window()->width() > screen->window()->height();
    };
    return hooks;
}

} // namespace

FirstRunTour *installFirstRunTour(BottomNavScreen *workspace)
{
    // The nav bar is registered as an anchor before the tour exists.
    OnboardingAnchors::attach(OnboardingAnchor::NavBar, workspace->navBar());
    auto *tour = new FirstRunTour(hooksOf(workspace));
    QObject::connect(workspace, &BottomNavScreen::firstFrameShown, tour, [tour] {
        // The check runs on its own; the returned task is not awaited.
        [[maybe_unused]] QCoro::Task<void> checked = tour->check();
    });
    QObject::connect(workspace, &BottomNavScreen::sectionChanged, tour,
                     &FirstRunTour::onSectionSelected);
    return tour;
}

} // namespace brisq::app
