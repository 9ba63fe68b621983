/*
 * Drives the owner's first-run tour through the workspace's sections. check reads the onboarding
 * state from the backend; it either starts the tour or clears the pending flag and schedules the
 * notification permission prompt. Each section's part shows in its own CoachMarkOverlay, started
 * from resume or when the workspace reports a section as selected, and finishing a part marks that
 * section seen. When every section is seen, or on skip, completeOnboarding stops the tour, clears
 * TourFlags::mainTourActive and records completion with the backend. The TourFlags set here are
 * the ones CoachMarkTour::maybeStart waits on.
 */
#include "apps/pro/tour/FirstRunTour.h"

#include "apps/pro/notifications/NotificationService.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/FirstRunTourSteps.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QCoroTimer>

namespace brisq::app {

namespace {
using std::chrono::milliseconds;
constexpr milliseconds kPermissionWhenNoTour{1000};
constexpr milliseconds kPermissionAfterToday{600};
constexpr milliseconds kFirstRevealWait{250};
constexpr milliseconds kNextRevealWait{400};
constexpr int kRevealTries = 4;
// Finishing this section's part is what triggers the permission request.
constexpr int kTodaySection = 0;

bool allSectionsSeen()
{
    for (int i = 0; i < FirstRunTourSteps::kSectionCount; ++i) {
        if (!TourProgress::isSectionSeen(i))
            return false;
    }
    return true;
}

// A failed write is only logged and is not retried.
QCoro::Task<void> writeCompleted()
{
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(shared::ProfessionalService::instance().markOnboardingCompleted());
    if (!written.ok())
        logError(QStringLiteral("Onboarding: échec update onboarding_completed (ignoré)"),
                 written.error());
}

} // namespace

// The bar is split into kSectionCount equal columns, with a 44 px square centred on the icon of
// the given column. With 5 sections on a 400 px bar starting at x 0, section 2 is centred at 80 ×
// 2.5 = 200 and spans 178 to 221.
QRect compactTabIconRect(const QRect &tabBar, int section)
{
    constexpr int kSide = 44;
    const int iconCentreFromTop = st::navBar.iconTop + st::navBar.iconSize / 2;
    const double column = tabBar.width() / double(FirstRunTourSteps::kSectionCount);
    const int x = int(tabBar.left() + column * (section + 0.5));
    const int y = tabBar.top() + iconCentreFromTop;
    return QRect(x - kSide / 2, y - kSide / 2, kSide, kSide);
}

FirstRunTour::FirstRunTour(TourWorkspace workspace)
    : QObject(workspace.widget)
    , m_workspace(std::move(workspace))
    , m_widget(m_workspace.widget)
{
}

// If the workspace closes while the tour runs, clearing mainTourActive frees screen tours that
// would otherwise wait in their unbounded loop.
FirstRunTour::~FirstRunTour()
{
    if (m_overlay)
        m_overlay->finish();
    // The workspace closed mid-tour: screen tours must not wait for a tour nobody shows.
    if (m_running)
        TourFlags::mainTourActive = false;
}

QCoro::Task<void> FirstRunTour::check()
{
    QPointer<FirstRunTour> self(this);
    const backend::Outcome<std::optional<shared::OnboardingState>> read =
        co_await backend::outcomeOf(shared::ProfessionalService::instance().getOnboardingState());
    // After a failed read there is no tour and no permission prompt, and the master flag is not
    // marked.
    if (!read.ok()) {
        logError(QStringLiteral("Onboarding: échec du check (ignoré)"), read.error());
        TourFlags::onboardingCheckPending = false;
        co_return;
    }
    const std::optional<shared::OnboardingState> &state = read.value();
    // A missing role is a staff member's: only a known owner gets the owner's tour.
    if (state && !state->completed && state->isOwner() && self) {
        TourFlags::mainTourActive = true;
        TourFlags::onboardingCheckPending = false;
        self->m_firstName = state->firstName;
        // running must be set before resume, because maybeStartPart does nothing while it is
        // false.
        self->setRunning(true);
        self->resume();
        co_return;
    }
    TourFlags::onboardingCheckPending = false;
    if (!self)
        co_return;
    // With no tour to show, the master flag is marked and the permission prompt follows after 1 s.
    TourProgress::markMasterDone();
    [[maybe_unused]] QCoro::Task<void> asked = self->askPermissionAfter(kPermissionWhenNoTour);
}

void FirstRunTour::resume()
{
    for (int section = 0; section < FirstRunTourSteps::kSectionCount; ++section) {
        if (TourProgress::isSectionSeen(section))
            continue;
        // Whether selectSection reports back straight away or later, m_shownSection keeps
        // maybeStartPart from opening two overlays.
        if (m_workspace.currentSection() != section)
            m_workspace.selectSection(section); // the workspace reports the change back
        maybeStartPart(section);
        return;
    }
    completeOnboarding();
}

void FirstRunTour::onSectionSelected(int section)
{
    maybeStartPart(section);
}

void FirstRunTour::maybeStartPart(int section)
{
    // One part at a time, and never for a section already seen.
    if (!m_running || m_shownSection || !m_widget || TourProgress::isSectionSeen(section))
        return;
    ui::OverlayHost *host = ui::OverlayHost::of(m_widget);
    const QList<CoachMarkStep> steps = partSteps(section);
    // Without a host or steps nothing is shown, and the tour stays running until a section is
    // selected again.
    if (!host || steps.isEmpty())
        return;
    m_shownSection = section;
    m_step = 0;
    m_overlay = new CoachMarkOverlay(host->area());
    connect(m_overlay, &CoachMarkOverlay::nextRequested, this, &FirstRunTour::nextStep);
    connect(m_overlay, &CoachMarkOverlay::skipRequested, this, &FirstRunTour::skip);
    m_overlay->showStep(steps, m_step);
    host->open(m_overlay);
    [[maybe_unused]] QCoro::Task<void> shown = revealStep();
}

QList<CoachMarkStep> FirstRunTour::partSteps(int section) const
{
    const TourWorkspace &workspace = m_workspace;
    // navigationEntry is captured by value so the steps can call it later; with no function every
    // lookup gives nullopt.
    auto entry = [navigationEntry = workspace.navigationEntry, section]() {
        return navigationEntry ? navigationEntry(section) : std::nullopt;
    };
    // A workspace with no isLandscape function is treated as portrait.
    const bool landscape = workspace.isLandscape && workspace.isLandscape();
    return FirstRunTourSteps::forSection(section, m_firstName, entry, landscape);
}

QCoro::Task<void> FirstRunTour::revealStep()
{
    QPointer<FirstRunTour> self(this);
    const int generation = ++m_generation;
    // Gives the section time to build the widget the step points at.
    for (int attempt = 0; attempt < kRevealTries; ++attempt) {
        co_await QCoro::sleepFor(attempt == 0 ? kFirstRevealWait : kNextRevealWait);
        // Each try checks again that this reveal is still current and that the part and overlay
        // are still shown.
        if (!self || !self->m_widget || !self->m_shownSection ||
            generation != self->m_generation || !self->m_overlay)
            co_return;
        const QList<CoachMarkStep> steps = self->partSteps(*self->m_shownSection);
        if (self->m_step >= steps.size())
            co_return;
        self->m_overlay->remeasure();
        const CoachMarkStep &step = steps.at(self->m_step);
        if (!step.target || step.target())
            co_return;
    }
}

void FirstRunTour::nextStep()
{
    if (!m_shownSection)
        return;
    const QList<CoachMarkStep> steps = partSteps(*m_shownSection);
    // The last step's button ends the part rather than the whole tour.
    if (m_step + 1 >= steps.size()) {
        finishPart();
        return;
    }
    ++m_step;
    if (m_overlay)
        m_overlay->showStep(steps, m_step);
    [[maybe_unused]] QCoro::Task<void> shown = revealStep();
}

void FirstRunTour::finishPart()
{
    if (!m_shownSection)
        return;
    const int section = *m_shownSection;
    // hideOverlay bumps the generation before the section is marked, so a reveal still running
    // stops.
    hideOverlay();
    TourProgress::markSectionSeen(section);
    // The calendar's own tour shows the same button.
    if (section == FirstRunTourSteps::kCalendarSection)
        TourProgress::markTourSeen(QString(ScreenTours::calendarShare));
    // m_permissionAsked keeps the prompt to one request, even if the Today part runs again.
    if (section == kTodaySection && !m_permissionAsked) {
        m_permissionAsked = true;
        [[maybe_unused]] QCoro::Task<void> asked = askPermissionAfter(kPermissionAfterToday);
    }
    if (allSectionsSeen())
        completeOnboarding();
}

void FirstRunTour::skip()
{
    // Skipping ends every section at once, and completeOnboarding marks the rest.
    hideOverlay();
    for (int i = 0; i < FirstRunTourSteps::kSectionCount; ++i)
        TourProgress::markSectionSeen(i);
    completeOnboarding();
}

void FirstRunTour::completeOnboarding()
{
    // Stopping first makes later section selections start no parts.
    setRunning(false);
    TourFlags::mainTourActive = false;
    TourProgress::markMasterDone();
    TourProgress::markTourSeen(QString(ScreenTours::calendarShare));
    [[maybe_unused]] QCoro::Task<void> written = writeCompleted();
}

void FirstRunTour::hideOverlay()
{
    // Clearing the shown section and bumping the generation stops any revealStep still in flight.
    m_shownSection.reset();
    ++m_generation;
    if (m_overlay)
        m_overlay->finish();
    m_overlay = nullptr;
}

void FirstRunTour::setRunning(bool running)
{
    // runningChanged is emitted only when the value changes.
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}

QCoro::Task<void> FirstRunTour::askPermissionAfter(milliseconds delay)
{
    QPointer<FirstRunTour> self(this);
    co_await QCoro::sleepFor(delay);
    if (!self || !self->m_widget)
        co_return;
    // The signal is sent only if the tour still exists once the dialog closes.
    const bool allowed = co_await NotificationService::requestPermissionWithDialog(self->m_widget);
    if (self)
        Q_EMIT self->permissionAsked(allowed);
}

} // namespace brisq::app
