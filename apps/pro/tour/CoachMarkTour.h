#pragma once

#include "apps/pro/tour/CoachMarkStep.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace brisq::app {

class CoachMarkOverlay;

// A screen's own guided tour, shown once per device the first time the screen opens and
// replayable from it. The tour lives as a child of its screen; the screen gives its tour id
// (the suffix of "coach_seen_") and a function building its steps (called each time a step is
// shown, so texts and colours follow the language and theme):
//
//   m_tour = new CoachMarkTour(this, screentours::calendarShare, [this] { return tourSteps(); });
//   [[maybe_unused]] QCoro::Task<void> tour = m_tour->maybeStart();  // after the first frame
//   connect(help, &QAbstractButton::clicked, m_tour, &CoachMarkTour::replay);
//
// The overlay covers the nearest overlay area of the screen. Finishing or skipping the tour
// writes its "seen" flag; closing the screen mid-tour does not, so it is offered again.
class CoachMarkTour : public QObject {
    Q_OBJECT
public:
    using StepsBuilder = std::function<QList<CoachMarkStep>()>;

    CoachMarkTour(QWidget *host, QString tourId, StepsBuilder steps);
    ~CoachMarkTour() override;

    // Waits while the workspace has not decided about its first-run tour (at most 3 s) and
    // while the first-run tour runs (no limit), then starts unless the tour was seen. Stops
    // silently when the screen closes meanwhile. A screen out of sight gets its tour when it is
    // next shown; while a text field of the screen has the keyboard, the tour waits until the
    // keyboard leaves the screen's text fields. Never fails.
    QCoro::Task<void> maybeStart();
    // Starts again from the first step, whatever was seen.
    void replay();
    void next();
    // Skipping is finishing: the tour counts as seen.
    void skip();
    void finish();

    const QString &tourId() const { return m_tourId; }
    bool isActive() const { return m_active; }
    int currentStep() const { return m_step; }
    CoachMarkOverlay *overlay() const { return m_overlay; }
    // The tour is due but waits for the person to stop typing in the screen.
    bool isWaitingForTyping() const { return bool(m_typingWait); }

Q_SIGNALS:
    void activeChanged(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void closeOverlay();
    QCoro::Task<void> reveal();

    QPointer<QWidget> m_host;
    QString m_tourId;
    StepsBuilder m_steps;
    QPointer<CoachMarkOverlay> m_overlay;
    bool m_active = false;
    int m_step = 0;
    // Counts shown steps, so a reveal overtaken by a later step gives up.
    int m_generation = 0;
    bool m_waitingForShow = false;
    QMetaObject::Connection m_typingWait; // set while the start waits for the keyboard
};

} // namespace brisq::app
