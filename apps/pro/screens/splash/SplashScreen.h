#pragma once

#include "apps/pro/navigation/Destination.h"
#include "shared_lib/services/ProfessionalService.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace brisq::app {

class ClockAnimation;
class SplashBackdrop;
class SplashRetryView;

// The initial route: over the animated backdrop it decides where the user goes. Nobody signed
// in, or a user who is not a professional of the system (signed out then), goes to "/login";
// a professional goes to "/home" once the market is settled and push registration started.
// Network trouble during the check shows a retry view at the foot of the backdrop.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    // How long the backdrop shows before the session is read.
    static constexpr int kStartDelayMs = 1200;
    static constexpr int kReadAttemptSeconds = 12;

    explicit SplashScreen(QWidget *parent = nullptr);

    SplashBackdrop *backdrop() const { return m_backdrop; }
    bool isShowingRetry() const { return _showRetry; }

    // One session check with its failure handling; also the retry button's action. Never
    // fails: network trouble shows the retry view, any other failure leaves to "/login".
    QCoro::Task<void> _checkAuthState();
    // The decision road; its failures reach _checkAuthState.
    QCoro::Task<void> _runAuthCheck();
    // The user's professional account, none without one. A transient failure (after the
    // retries) is passed on; any other counts as no account. Both are logged.
    static QCoro::Task<std::optional<shared::ProAccount>> _fetchProAccount(QString userId);
    // Fades to the screen under the route name, replacing the splash; the mark grows meanwhile.
    // Takes the screen; does nothing (but delete it) once the splash has no navigator.
    void _leave(const to::Destination &next);

protected:
    void showEvent(QShowEvent *event) override;

private:
    ClockAnimation *exitAnimation();
    void setShowRetry(bool show);

    SplashBackdrop *m_backdrop;
    SplashRetryView *m_retry = nullptr;
    ClockAnimation *_exit = nullptr; // created on first use
    bool _showRetry = false;
    bool m_started = false;
};

} // namespace brisq::app
