/*
 * Runs the splash's one-time session check and then leaves for sign-in or the workspace, or shows
 * a retry view. showEvent starts _checkAuthState once from the event loop. It clears any retry
 * view, awaits _runAuthCheck, and turns a failure into either the retry view (transient network
 * trouble) or sign-in. _runAuthCheck waits kStartDelayMs, reads the user and the professional
 * account, settles the market and navigates by itself, so success needs no further step. Every
 * exit goes through _leave, which starts the exit animation that the backdrop also follows to grow
 * its mark.
 */
#include "apps/pro/screens/splash/SplashScreen.h"

#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/screens/splash/ClockAnimation.h"
#include "apps/pro/screens/splash/SplashBackdrop.h"
#include "apps/pro/screens/splash/SplashMotion.h"
#include "apps/pro/screens/splash/SplashRetryView.h"
#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/services/FcmTokenService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <stdexcept>

namespace brisq::app {

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
    , m_backdrop(new SplashBackdrop)
{
    setObjectName(QStringLiteral("SplashScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_backdrop);
    // The backdrop and _leave share this one animation, so the mark grows while the splash fades.
    m_backdrop->setExitAnimation(exitAnimation());
}

ClockAnimation *SplashScreen::exitAnimation()
{
    // Created lazily and parented to the splash, so it lives as long as the screen; it lasts 280
    // ms.
    if (!_exit)
        _exit = new ClockAnimation(splash::kExitMs, this);
    return _exit;
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A second show does not start another check.
    if (m_started)
        return;
    m_started = true;
    // After the first frame: the check starts from the event loop, not from inside show().
    QTimer::singleShot(0, this, [this] { _checkAuthState(); });
}

void SplashScreen::setShowRetry(bool show)
{
    _showRetry = show;
    if (show && !m_retry) {
        m_retry = new SplashRetryView;
        // The retry button runs the whole check again, and that check first hides this view.
        connect(m_retry, &SplashRetryView::retryRequested, this, [this] { _checkAuthState(); });
    }
    m_backdrop->setBottomWidget(show ? m_retry : nullptr);
}

QCoro::Task<void> SplashScreen::_checkAuthState()
{
    QPointer<SplashScreen> self(this);
    // Hides the retry view before the new attempt; it comes back only if this attempt fails on the
    // network.
    if (_showRetry)
        setShowRetry(false);
    const backend::Outcome<void> checked = co_await backend::outcomeOf(_runAuthCheck());
    if (checked.ok())
        co_return;
    qWarning().noquote() << QStringLiteral("❌ Splash navigation a échoué: ") + checked.errorText();
    // The log line does not touch the screen, but everything after it does, so stop here if the
    // splash is gone.
    if (!self)
        co_return;
    if (isTransientNetworkError(checked.error()))
        setShowRetry(true);
    else
        _leave(to::SignIn{splash::kExitMs});
}

QCoro::Task<void> SplashScreen::_runAuthCheck()
{
    QPointer<SplashScreen> self(this);
    const std::chrono::milliseconds startDelay(kStartDelayMs);
    co_await backend::Clock::instance().sleep(startDelay);
    if (!self)
        co_return;

    // Taken as a guarded pointer before the later awaits; it may be null by the time it is used
    // below.
    const QPointer<shared::MarketProvider> market = AppProviders::market();
    if (!SupabaseConfig::isInitialized())
        throw std::logic_error("no backend client");
    const QString userId = shared::AuthProvider::instance().currentUserId();
    if (userId.isEmpty()) {
        _leave(to::SignIn{splash::kExitMs});
        co_return;
    }

    const std::optional<shared::ProAccount> account = co_await _fetchProAccount(userId);
    if (!account) {
        // Not a professional of this system: signed out as one the application asked for, so
        // the root does not take it for an expired session.
        co_await shared::AuthProvider::instance().signOut();
        if (self)
            _leave(to::SignIn{splash::kExitMs});
        co_return;
    }

    const bool adopted = co_await shared::adoptAccountMarket(market, *account);
    // Only a failed adoption of an unconfirmed, still-existing market opens the selection; the
    // workspace follows once the selection returns.
    if (!adopted && market && !market->isConfirmed() && self) {
        const to::MarketSelection selection;
        co_await navigation::open(this, selection);
    }

    if (!self)
        co_return;
    // Push registration never fails and is not waited for.
    [[maybe_unused]] QCoro::Task<void> registration = shared::FcmTokenService::instance().save();
    _leave(to::Workspace{splash::kExitMs});
}

QCoro::Task<std::optional<shared::ProAccount>> SplashScreen::_fetchProAccount(QString userId)
{
    std::function<QCoro::Task<std::optional<shared::ProAccount>>()> action = [userId] {
        return shared::ProfessionalService::instance().getAccount(userId);
    };
    const backend::Outcome<std::optional<shared::ProAccount>> read =
        co_await backend::outcomeOf(retryTransient<std::optional<shared::ProAccount>>(
            std::move(action), std::chrono::seconds(kReadAttemptSeconds)));
    if (read.ok())
        co_return read.value();
    logError(QStringLiteral("Splash: lecture du compte pro échouée"), read.error());
    // Transient failures are thrown on so _checkAuthState shows the retry view; any other failure
    // becomes no account, which signs the user out.
    if (isTransientNetworkError(read.error()))
        read.rethrow();
    co_return std::nullopt;
}

void SplashScreen::_leave(const to::Destination &next)
{
    if (!ui::Navigator::rootOf(this))
        return;
    exitAnimation()->forward();
    navigation::show(this, next);
}

} // namespace brisq::app
