#pragma once

#include "tests/support/GatewayProcess.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace brisq::backend {
class HttpTransport;
class SupabaseClient;
} // namespace brisq::backend
namespace brisq::platform {
class MemoryLauncherBadge;
class PluginRegistry;
class Preferences;
} // namespace brisq::platform
namespace brisq::shared {
class MarketProvider;
}
namespace brisq::ui {
class Navigator;
}

namespace brisq::app {
class AppRoot;
}

namespace brisq::test {

// A signed-up account of the test backend.
struct TestAccount {
    QString id;
    QString email;
    QString password;
};

// The application as a screen test needs it: a plug-in registry with preferences in memory,
// the process's backend client pointed at a real gateway and initialised, the market holder
// loaded and installed, and a window holding the real root (every named route registered).
//
//   AppHarness app;                                    // market "ci", confirmed
//   const TestAccount pro = app.createPro();
//   app.startRoot(QStringLiteral("/login"));
//   ... drive the screen with QTest ...
//   EXPECT_EQ(app.navigator().currentRouteName(), QStringLiteral("/home"));
//
// One harness at a time per process: it owns the process-wide client and holders while it
// lives.
class AppHarness {
public:
    struct Options {
        // A gateway of its own that waits for e-mail confirmation (the shared one does not).
        bool requireEmailConfirmation = false;
        QString marketId = QStringLiteral("ci");
        bool marketConfirmed = true;
        QSize windowSize{1280, 800};
        // Preferences that outlive the harness (a restart); the harness's own otherwise.
        platform::Preferences *preferences = nullptr;
    };

    AppHarness();
    explicit AppHarness(Options options);
    ~AppHarness();
    AppHarness(const AppHarness &) = delete;
    AppHarness &operator=(const AppHarness &) = delete;

    GatewayProcess &gateway() { return *m_gateway; }
    backend::SupabaseClient &client();
    shared::MarketProvider &market() { return *m_market; }
    platform::Preferences &preferences() { return *m_preferences; }
    // The launcher badge the application sets (kept in memory).
    platform::MemoryLauncherBadge &badge() { return *m_badge; }

    // A professional (salon owner) signed up through another client, so the application
    // stays signed out. `market` goes into the account ("" for none).
    TestAccount createPro(const QString &market = QStringLiteral("ci"),
                          const QString &firstName = QStringLiteral("Awa"));
    // A member of the owner's salon: a professional signed up as createPro does, then given
    // that role ("employee", "collaborator") in the salon. The application stays signed out.
    TestAccount createMember(const QString &ownerId, const QString &role,
                             const QString &firstName = QStringLiteral("Lu"));
    // An account without a professional row (a salon's client).
    TestAccount createClientAccount();
    // Signs the application's client in.
    void signIn(const TestAccount &account);
    // A client of its own, signed in as the account, through the transport given: a test cuts
    // its network (RecordingTransport) while the application's client keeps its own.
    std::unique_ptr<backend::SupabaseClient>
    signedInClient(const TestAccount &account, std::shared_ptr<backend::HttpTransport> transport);

    // Shows the window with the real root starting on the given route.
    app::AppRoot &startRoot(const QString &route, const QVariant &argument = {});
    app::AppRoot &root() { return *m_root; }
    ui::Navigator &navigator();
    QWidget &window() { return *m_window; }

    // The snack bar on screen ("" when none).
    QString snackBarText() const;
    // Processes events until the predicate holds or `timeoutMs` passes; false on time-out.
    static bool waitUntil(const std::function<bool()> &predicate, int timeoutMs = 10000);
    // A fence for "nothing more comes of a sign-in or sign-out": the client hands its
    // authentication changes to their listeners (the root's session-expiry listener among
    // them) through the event queue, in order, so once a listener added now has heard the
    // current state, every change made before it has been handled. False after 10 s.
    bool authChangesHandled();
    // The first visible descendant of the window with that object name and type.
    template <typename T> T *find(const QString &objectName) const
    {
        for (T *widget : m_window->findChildren<T *>(objectName)) {
            if (widget->isVisibleTo(m_window.get()))
                return widget;
        }
        return nullptr;
    }

private:
    TestAccount signUp(const QVariantMap &metadata);

    Options m_options;
    std::unique_ptr<GatewayProcess> m_ownGateway;
    GatewayProcess *m_gateway = nullptr;
    std::unique_ptr<platform::PluginRegistry> m_registry;
    platform::Preferences *m_preferences = nullptr;
    platform::MemoryLauncherBadge *m_badge = nullptr;
    shared::MarketProvider *m_market = nullptr;
    std::unique_ptr<QWidget> m_window;
    app::AppRoot *m_root = nullptr;
};

} // namespace brisq::test
