/*
 * Runs one screen's guided tour on a CoachMarkOverlay. maybeStart holds the first showing back
 * according to the shared TourFlags, the seen flag, the screen's visibility and keyboard focus,
 * and then start opens the overlay at step 0. The card's buttons come back as next and skip, and
 * each step that is shown starts reveal: a coroutine that lets the screen lay out, runs
 * onBeforeShow, scrolls the target into view and remeasures. Steps come from the builder each time
 * they are needed, and a generation counter makes an older reveal stop once a newer step has been
 * shown.
 */
#include "apps/pro/tour/CoachMarkTour.h"

#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/ScrollIntoView.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "platform/ui/OverlayHost.h"

#include <QApplication>
#include <QCoroTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <chrono>

namespace brisq::app {

namespace {
using std::chrono::milliseconds;
// 20 polls of 150 ms are the 3 s limit of the wait for the onboarding check.
constexpr milliseconds kPendingPoll{150};
constexpr int kPendingPolls = 20; // 3 s at most
constexpr milliseconds kMainTourPoll{300};
// These pauses sit in reveal between changing the screen and measuring it again.
constexpr milliseconds kBeforeShowSettle{260};
constexpr milliseconds kScrollSettle{300};
// The widget with the keyboard when it is a text input inside `host`; else none.
QWidget *textInputFocusedIn(const QWidget *host)
{
    QWidget *focused = QApplication::focusWidget();
    if (!host || !focused || !host->isAncestorOf(focused))
        return nullptr;
    // Only these three input types count; any other widget with the focus lets the tour start.
    const bool typed = qobject_cast<QLineEdit *>(focused) || qobject_cast<QPlainTextEdit *>(focused)
                       || qobject_cast<QTextEdit *>(focused);
    return typed ? focused : nullptr;
}

} // namespace

// As a child of host the tour is deleted with its screen; m_host is a QPointer, so code that runs
// later can see the screen is gone.
CoachMarkTour::CoachMarkTour(QWidget *host, QString tourId, StepsBuilder steps)
    : QObject(host)
    , m_host(host)
    , m_tourId(std::move(tourId))
    , m_steps(std::move(steps))
{
}

CoachMarkTour::~CoachMarkTour()
{
    // The screen is closing: the overlay goes without the tour counting as seen.
    closeOverlay();
}

QCoro::Task<void> CoachMarkTour::maybeStart()
{
    // The coroutine can resume after the tour is deleted, so after each await it reaches members
    // only through self.
    QPointer<CoachMarkTour> self(this);
    // The loop ends as soon as the check is no longer pending; after 20 polls it goes on anyway.
    for (int i = 0; i < kPendingPolls && TourFlags::onboardingCheckPending; ++i) {
        co_await QCoro::sleepFor(kPendingPoll);
        if (!self)
            co_return;
    }
    while (TourFlags::mainTourActive) {
        co_await QCoro::sleepFor(kMainTourPoll);
        if (!self)
            co_return;
    }
    // m_active stops a second start while a replay or an earlier start is already showing.
    if (self->m_active || TourProgress::isTourSeen(self->m_tourId))
        co_return;
    // A screen kept alive out of sight (a workspace section not shown) is not toured: the
    // overlay would take the keyboard from the screen the user sees. It is offered once shown.
    if (!self->m_host || !self->m_host->isVisible()) {
        // m_waitingForShow keeps repeated calls from installing the filter more than once;
        // eventFilter runs maybeStart again on the host's Show.
        if (self->m_host && !self->m_waitingForShow) {
            self->m_waitingForShow = true;
            self->m_host->installEventFilter(self);
        }
        co_return;
    }
    // The overlay would take the keyboard from a name or a price being typed.
    if (textInputFocusedIn(self->m_host)) {
        // Only one focusChanged connection is kept. It ignores each change of focus until no text
        // input in the screen has it, then removes itself and runs every check again from the top.
        if (!bool(self->m_typingWait)) {
            self->m_typingWait = connect(qApp, &QApplication::focusChanged, self, [self] {
                if (!self || textInputFocusedIn(self->m_host))
                    return;
                disconnect(self->m_typingWait);
                self->m_typingWait = {};
                // The task starts at once and runs by itself until it ends; the handle is not
                // kept.
                [[maybe_unused]] QCoro::Task<void> tour = self->maybeStart();
            });
        }
        co_return;
    }
    self->start();
}

bool CoachMarkTour::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is removed before the checks run again, so one Show leads to one attempt.
    if (m_waitingForShow && watched == m_host && event->type() == QEvent::Show) {
        m_waitingForShow = false;
        m_host->removeEventFilter(this);
        [[maybe_unused]] QCoro::Task<void> tour = maybeStart();
    }
    return QObject::eventFilter(watched, event);
}

void CoachMarkTour::replay()
{
    // replay skips every check in maybeStart, including the seen flag, and begins again from step
    // 0.
    start();
}

void CoachMarkTour::start()
{
    const QList<CoachMarkStep> steps = m_steps();
    ui::OverlayHost *host = m_host ? ui::OverlayHost::of(m_host) : nullptr;
    // A screen with no steps, or not inside an overlay host, gets no tour and stays inactive.
    if (steps.isEmpty() || !host)
        return;
    m_step = 0;
    // An overlay that is already open, as during a replay mid-tour, is kept and only changes card;
    // signals are connected only to a new overlay, so they never fire twice.
    if (!m_overlay) {
        m_overlay = new CoachMarkOverlay(host->area());
        connect(m_overlay, &CoachMarkOverlay::nextRequested, this, &CoachMarkTour::next);
        connect(m_overlay, &CoachMarkOverlay::skipRequested, this, &CoachMarkTour::skip);
        // The first step is set before open, so the overlay already has its card when it appears.
        m_overlay->showStep(steps, m_step);
        host->open(m_overlay);
    } else {
        m_overlay->showStep(steps, m_step);
    }
    if (!m_active) {
        m_active = true;
        Q_EMIT activeChanged(true);
    }
    // reveal continues after start returns, and its result is not awaited.
    [[maybe_unused]] QCoro::Task<void> shown = reveal();
}

void CoachMarkTour::next()
{
    if (!m_active)
        return;
    const QList<CoachMarkStep> steps = m_steps();
    // The steps are built again, so a list that has shrunk ends the tour: with 3 steps, m_step 2
    // gives 3 >= 3 and finish().
    if (m_step + 1 >= steps.size()) {
        finish();
        return;
    }
    ++m_step;
    if (m_overlay)
        m_overlay->showStep(steps, m_step);
    [[maybe_unused]] QCoro::Task<void> shown = reveal();
}

void CoachMarkTour::skip()
{
    finish();
}

void CoachMarkTour::finish()
{
    // The tour is marked seen even when it was not active, for example on a skip that arrives
    // late.
    TourProgress::markTourSeen(m_tourId);
    closeOverlay();
    if (m_active) {
        m_active = false;
        Q_EMIT activeChanged(false);
    }
}

void CoachMarkTour::closeOverlay()
{
    if (m_overlay)
        m_overlay->finish();
    // Setting the pointer to null makes the next start build and open a new overlay.
    m_overlay = nullptr;
}

QCoro::Task<void> CoachMarkTour::reveal()
{
    QPointer<CoachMarkTour> self(this);
    // next and start each start a new reveal, so the increment here tells an older reveal to stop
    // at its next check.
    const int generation = ++m_generation;
    // After the next frame: the screen has laid out what the step points at.
    co_await QCoro::sleepFor(milliseconds(0));
    if (!self || !self->m_active || generation != self->m_generation)
        co_return;
    const QList<CoachMarkStep> steps = self->m_steps();
    if (self->m_step >= steps.size())
        co_return;
    // A copy of the step, taken from a fresh build, is used while onBeforeShow and the scroll run.
    const CoachMarkStep step = steps.at(self->m_step);
    if (step.onBeforeShow) {
        step.onBeforeShow();
        co_await QCoro::sleepFor(kBeforeShowSettle);
        if (!self || !self->m_active || generation != self->m_generation)
            co_return;
    }
    if (QWidget *target = step.target ? step.target() : nullptr) {
        // The pause follows only when scrollIntoView returns true; otherwise the remeasure happens
        // at once.
        if (scrollIntoView(target)) {
            co_await QCoro::sleepFor(kScrollSettle);
            if (!self || !self->m_active || generation != self->m_generation)
                co_return;
        }
    }
    // The final remeasure puts the hole where the target ended up after any scroll.
    if (self->m_overlay)
        self->m_overlay->remeasure();
}

} // namespace brisq::app
