#pragma once

#include "apps/pro/main/AppRoot.h"
#include "apps/pro/main/StartupSequence.h"
#include "platform/backend_client/common/Deferred.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

namespace brisq::backend {
class Clock;
}

namespace brisq::app {

// The application until start-up has succeeded, then its holder. It runs the start-up
// sequence under a 40-second limit and shows, alone, the splash's backdrop while it runs, the
// error screen with a retry button when it failed, and finally the installed state holders
// (authentication, theme, market) with the root below them.
//
// The limit does not cancel the sequence: a retry while that run is still under way waits
// for it (under a new limit) instead of starting a second one, and a retry while an attempt
// shows its loading screen does nothing. Steps that succeeded before do no harm when run
// again.
class Bootstrap : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kTimeLimit{40};

    struct Options {
        // The local backend's project when the build names none; empty: the local backend
        // launcher, which belongs to this widget (the backend is left when it goes).
        LocalProjectSource localProject;
        // The clock of the time limit; nullptr: the process clock.
        backend::Clock *clock = nullptr;
    };

    explicit Bootstrap(QWidget *parent = nullptr);
    explicit Bootstrap(Options options, QWidget *parent = nullptr);
    ~Bootstrap() override;

    // Runs the sequence again after a failure; nothing while an attempt runs or once done.
    void retry();

    bool isAttempting() const { return m_attempting; }
    // The root, once start-up has succeeded.
    AppRoot *root() const { return m_root; }
    QWidget *currentPage() const { return m_page; }

Q_SIGNALS:
    void failed(const QString &failure);
    // The holders are installed and the root shows its first route.
    void ready();

private:
    QCoro::Task<void> attempt();
    backend::Deferred<BootstrapData> sequence();
    void showPage(QWidget *page);
    void succeed(const BootstrapData &data);
    void fail(const QString &failure);

    Options m_options;
    // The run of the sequence in flight, or the last one.
    std::optional<backend::Deferred<BootstrapData>> m_sequence;
    QPointer<QWidget> m_page;
    QPointer<AppRoot> m_root;
    bool m_attempting = false;
};

} // namespace brisq::app
