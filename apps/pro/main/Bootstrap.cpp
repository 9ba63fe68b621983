#include "apps/pro/main/Bootstrap.h"

#include "apps/pro/main/AppRoot.h"
#include "apps/pro/main/EarlyBackendStart.h"
#include "apps/pro/main/StartupErrorScreen.h"
#include "apps/pro/main/StartupMarks.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/screens/splash/SplashBackdrop.h"
#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/common/Timeout.h"
#include "platform/local_backend/LocalBackendError.h"
#include "platform/local_backend/LocalBackendLauncher.h"
#include "shared_lib/auth/AuthProvider.h"

#include <QVBoxLayout>

namespace brisq::app {

namespace {

// How long the launcher may take is bounded by the sequence's own limit. The early start, when
// the host made one, is adopted: the first run takes its outcome, a retry starts again.
LocalProjectSource launcherSource(QObject *owner)
{
    std::optional<EarlyBackendStart> early = takeEarlyBackendStart();
    QPointer<platform::LocalBackendLauncher> launcher =
        early && early->launcher ? early->launcher.data()
                                 : new platform::LocalBackendLauncher({}, owner);
    launcher->setParent(owner);
    auto earlyOutcome =
        std::make_shared<std::optional<backend::Deferred<backend::ProjectConfig>>>();
    if (early)
        *earlyOutcome = early->started;
    return [launcher, earlyOutcome]() -> QCoro::Task<backend::ProjectConfig> {
        if (!launcher)
            throw platform::LocalBackendError(QStringLiteral("The application is closing"));
        if (const std::optional<backend::Deferred<backend::ProjectConfig>> started =
                std::exchange(*earlyOutcome, std::nullopt))
            return started->wait();
        return launcher->start(Bootstrap::kTimeLimit);
    };
}

// Runs one sequence detached, so that the time limit never cancels it.
QCoro::Task<void> runSequence(LocalProjectSource localProject, QPointer<QObject> owner,
                              backend::Deferred<BootstrapData> done)
{
    const backend::Outcome<BootstrapData> run =
        co_await backend::outcomeOf(initApp(std::move(localProject), owner.data()));
    if (run.ok())
        done.resolve(run.value());
    else
        done.reject(run.error());
}

} // namespace

Bootstrap::Bootstrap(QWidget *parent)
    : Bootstrap(Options{}, parent)
{
}

Bootstrap::Bootstrap(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("Bootstrap"));
    if (!m_options.localProject)
        m_options.localProject = launcherSource(this);
    // The theme holder restyles every widget when it is made: made before the first page, so
    // that never happens under a page's own style sheet or inside its button's click.
    if (!ThemeProvider::instance())
        new ThemeProvider(nullptr, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    attempt();
}

// The pages go before the holders they use (the theme holder is an earlier child).
Bootstrap::~Bootstrap()
{
    delete m_page.data();
}

void Bootstrap::retry()
{
    if (m_attempting || m_root)
        return;
    // Not inside the button's click: the theme installed on success restyles every widget.
    m_attempting = true;
    QMetaObject::invokeMethod(
        this, [this] { attempt(); }, Qt::QueuedConnection);
}

backend::Deferred<BootstrapData> Bootstrap::sequence()
{
    if (!m_sequence || m_sequence->isSettled()) {
        m_sequence = backend::Deferred<BootstrapData>();
        runSequence(m_options.localProject, QPointer<QObject>(this), *m_sequence);
    }
    return *m_sequence;
}

QCoro::Task<void> Bootstrap::attempt()
{
    m_attempting = true;
    showPage(new SplashBackdrop);
    markFirstFrame(m_page, "backdrop");
    backend::Clock &clock = m_options.clock ? *m_options.clock : backend::Clock::instance();
    QPointer self(this);
    const backend::Outcome<BootstrapData> started = co_await backend::outcomeOf(
        backend::withTimeout<BootstrapData>(sequence().wait(), kTimeLimit, clock));
    if (!self)
        co_return;
    m_attempting = false;
    if (started.ok())
        succeed(started.value());
    else
        fail(started.errorText());
}

void Bootstrap::showPage(QWidget *page)
{
    // The old page may be the one whose button is being handled: it goes later.
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = page;
    layout()->addWidget(page);
    page->show();
}

void Bootstrap::fail(const QString &failure)
{
    qWarning().noquote() << QStringLiteral("❌ Échec de l'initialisation au démarrage: ") + failure;
    showPage(new StartupErrorScreen(failure, [this] { retry(); }));
    Q_EMIT failed(failure);
}

void Bootstrap::succeed(const BootstrapData &data)
{
    shared::AuthProvider::instance();
    AppProviders::installMarket(data.market);
    auto *root = new AppRoot;
    m_root = root;
    showPage(root);
    window()->setWindowTitle(QStringLiteral("Brisqueval Pro"));
    Q_EMIT ready();
}

} // namespace brisq::app
