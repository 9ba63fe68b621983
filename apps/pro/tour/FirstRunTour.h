#pragma once

#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkStep.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace brisq::app {


// What the first-run tour needs of the workspace that hosts it.
struct TourWorkspace {
    QWidget *widget = nullptr; // the tour's overlay covers this widget's overlay area
    std::function<int()> currentSection;
    std::function<void(int)> selectSection;
    // The section's navigation entry (sidebar row or tab) in global coordinates; none when it
    // is not laid out.
    std::function<std::optional<QRect>(int)> navigationEntry;
    // Whether the window is wider than high (which of the calendar's share buttons to show).
    std::function<bool()> isLandscape;
};

// The compact tab bar's target for a section: a 44 × 44 square on the tab's icon, the bar
// split into five equal columns (the icon's centre as st::navBar places it). Pure, for the
// workspace's navigationEntry.
QRect compactTabIconRect(const QRect &tabBar, int section);

// The workspace's first-run tour: shown once to a new salon owner, one part per section, each
// part the first time its section is visited while the tour runs. The workspace makes it once,
// calls check() after its first frame and onSectionSelected() on every section change.
//
// Decides on every path: lowers TourFlags::onboardingCheckPending; raises mainTourActive while
// the tour runs. Only a salon owner whose account has not completed it gets the tour; a staff
// member, a row without a role or a failed read never does. Where there is no tour, the device
// records it as done and asks for notification permission a second later; in a tour, after
// the Today part.
class FirstRunTour : public QObject {
    Q_OBJECT
public:
    explicit FirstRunTour(TourWorkspace workspace);
    ~FirstRunTour() override;

    QCoro::Task<void> check();
    void onSectionSelected(int section);

    // Next and skip, as the card's buttons do.
    void nextStep();
    void skip();

    bool isRunning() const { return m_running; }
    std::optional<int> shownSection() const { return m_shownSection; }
    int step() const { return m_step; }
    CoachMarkOverlay *overlay() const { return m_overlay; }

Q_SIGNALS:
    void runningChanged(bool running);
    // The notification permission was asked, with its answer.
    void permissionAsked(bool allowed);

private:
    QList<CoachMarkStep> partSteps(int section) const;
    void resume();
    void maybeStartPart(int section);
    QCoro::Task<void> revealStep();
    void finishPart();
    void completeOnboarding();
    void hideOverlay();
    void setRunning(bool running);
    QCoro::Task<void> askPermissionAfter(std::chrono::milliseconds delay);

    TourWorkspace m_workspace;
    QPointer<QWidget> m_widget;
    bool m_running = false;
    std::optional<int> m_shownSection;
    int m_step = 0;
    QString m_firstName;
    bool m_permissionAsked = false;
    QPointer<CoachMarkOverlay> m_overlay;
    int m_generation = 0;
};

} // namespace brisq::app
