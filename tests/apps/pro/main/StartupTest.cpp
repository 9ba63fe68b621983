// The start-up sequence and its screens: the error screen's texts, a failed start-up and its
// retry, the time limit, a retry that waits for the run still under way, and the local
// backend's start begun before the window (its failure shown, its retry).
#include "apps/pro/main/AppRoot.h"
#include "apps/pro/main/Bootstrap.h"
#include "apps/pro/main/EarlyBackendStart.h"
#include "apps/pro/main/StartupErrorScreen.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/screens/splash/SplashBackdrop.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "platform/local_backend/LocalBackendLauncher.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tests/support/AppHarness.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;
using namespace std::chrono_literals;
using app::Bootstrap;

namespace {

// Returns the first child of type T with this object name that would be visible if root were
// shown, since isVisibleTo ignores whether root itself is on screen; an empty name matches every
// object name, so passing {} finds any visible child of that type.
template <typename T> T *shown(QWidget *root, const QString &name)
{
    for (T *widget : root->findChildren<T *>(name)) {
        if (widget->isVisibleTo(root))
            return widget;
    }
    return nullptr;
}

// Yields a placeholder instead of null, so a missing label fails the EXPECT_EQ with a readable
// value rather than crashing.
QString shownText(QWidget *root, const QString &name)
{
    QLabel *label = shown<QLabel>(root, name);
    return label ? label->text() : QStringLiteral("<none>");
}

QCoro::Task<backend::ProjectConfig> given(backend::ProjectConfig project)
{
    co_return project;
}

TEST(StartupErrorScreenTest, TitleMessageAndButtonByKindAndLanguage)
{
    const QString other = QStringLiteral("Préférences illisibles");
    struct Case {
        QString failure;
        bool french;
        QString title, message, button;
    };
    // Each case pairs a failure text and a language with the expected title, message and button;
    // the network cases differ only in the words inside the failure.
    const Case cases[] = {
        {QStringLiteral("SocketException: Connection refused"), true,
         QStringLiteral("Connexion au service perdue"),
         QStringLiteral("Vérifiez votre connexion Internet et réessayez."), QStringLiteral("Réessayer")},
        {QStringLiteral("Timed out after 40000 ms"), false,
         QStringLiteral("Se perdió la conexión con el servicio"),
         QStringLiteral("Revisa tu conexión a Internet e inténtalo de nuevo."),
         QStringLiteral("Reintentar")},
        {other, true, QStringLiteral("Échec du démarrage"), other, QStringLiteral("Réessayer")},
        {other, false, QStringLiteral("Error al iniciar"), other, QStringLiteral("Reintentar")},
        // A status without one of the server words is not network trouble.
        {QStringLiteral("HTTP 500 <b>"), false, QStringLiteral("Error al iniciar"),
         QStringLiteral("HTTP 500 <b>"), QStringLiteral("Reintentar")},
    };
    // Each case builds a fresh screen, and the trace tags any failed expectation with the failure
    // text and language.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failure.toStdString() + (c.french ? " fr" : " es"));
        int retries = 0;
        // The third argument picks French when true; the Spanish expectations cover false.
        app::StartupErrorScreen screen(
            c.failure, [&retries] { ++retries; }, c.french);
        screen.resize(900, 640);
        screen.show();
        EXPECT_EQ(shownText(&screen, QStringLiteral("startupErrorTitle")), c.title);
        QLabel *message = shown<QLabel>(&screen, QStringLiteral("startupErrorMessage"));
        ASSERT_NE(message, nullptr);
        // The failure's own text is shown as text, never as markup.
        EXPECT_TRUE(message->text().contains(c.message.toHtmlEscaped()))
            << message->text().toStdString();
        auto *button = shown<QPushButton>(&screen, QStringLiteral("startupRetryButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.button);
        // The click must reach the callback exactly once per screen, which the counter checks.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(retries, 1);
    }
}

// The harness's client is dropped, so the sequence makes it again from the project the
// scripted local backend gives.
class StartupTest : public ::testing::Test {
protected:
    // Resetting before each test makes the isInitialized checks start from false.
    void SetUp() override { SupabaseConfig::resetForTests(); }

    // The gateway's URL and anon key, which the scripted local backend hands back for the client
    // to be made again.
    backend::ProjectConfig project() { return {app.gateway().url(), app.gateway().anonKey()}; }

    test::AppHarness app;
};

TEST_F(StartupTest, FailureShowsTheErrorScreenAndRetryReachesTheSplash)
{
    // The expected title follows the device language, because Bootstrap picks its language itself
    // rather than taking it from the test.
    const bool french = app::deviceSpeaksFrench();
    struct Case {
        QString failure;
        QString title;
    };
    // One start per process: the other kind's texts are covered by the screen's own test.
    const Case cases[] = {
        {QStringLiteral("SocketException: Connection refused"),
         french ? QStringLiteral("Connexion au service perdue")
                : QStringLiteral("Se perdió la conexión con el servicio")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failure.toStdString());
        // Reset per case, since a case that succeeds leaves the configuration initialized.
        SupabaseConfig::resetForTests();
        int calls = 0;
        Bootstrap::Options options;
        // The first call throws, so the first attempt fails; the call from the retry returns the
        // project and the sequence goes on.
        options.localProject = [&]() -> QCoro::Task<backend::ProjectConfig> {
            if (++calls == 1)
                throw std::runtime_error(c.failure.toStdString());
            return given(project());
        };
        Bootstrap bootstrap(options);
        bootstrap.resize(1100, 760);
        bootstrap.show();
        QString routeWhenReady;
        QObject noting; // the slot's context: gone before `routeWhenReady`
        QObject::connect(&bootstrap, &Bootstrap::ready, &noting, [&] {
            routeWhenReady = bootstrap.root()->navigator()->currentRouteName();
        });

        ASSERT_TRUE(app.waitUntil([&] { return !bootstrap.isAttempting(); }));
        EXPECT_EQ(shownText(&bootstrap, QStringLiteral("startupErrorTitle")), c.title);
        // A failed attempt must not leave the configuration half set.
        EXPECT_FALSE(SupabaseConfig::isInitialized());

        auto *retry = shown<QPushButton>(&bootstrap, QStringLiteral("startupRetryButton"));
        ASSERT_NE(retry, nullptr);
        QTest::mouseClick(retry, Qt::LeftButton);
        ASSERT_TRUE(app.waitUntil([&] { return bootstrap.root() != nullptr; }));
        // Two calls: one for the failed attempt and one for the retry.
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(routeWhenReady, QStringLiteral("/splash"));
        EXPECT_TRUE(SupabaseConfig::isInitialized());
        EXPECT_NE(app::AppProviders::market(), nullptr);
        // The market provider is parented to the bootstrap, so its lifetime ends with the window.
        EXPECT_EQ(app::AppProviders::market()->parent(), &bootstrap);
        // With {} as the name, no error screen of any name may remain visible.
        EXPECT_EQ(shown<app::StartupErrorScreen>(&bootstrap, {}), nullptr);
        // Done: a late retry changes nothing.
        bootstrap.retry();
        EXPECT_FALSE(bootstrap.isAttempting());
    }
}

TEST_F(StartupTest, TimeLimitEndsTheAttemptAndRetryWaitsForTheSameRun)
{
    // The test moves time itself through this clock, so the time limit is reached without real
    // waiting.
    backend::testkit::ManualClock clock(QDateTime::currentDateTimeUtc(), false);
    backend::Deferred<backend::ProjectConfig> backendReady;
    int calls = 0;
    Bootstrap::Options options;
    options.clock = &clock;
    options.localProject = [&] {
        ++calls;
        return backendReady.wait();
    };
    Bootstrap bootstrap(options);
    bootstrap.resize(1100, 760);
    bootstrap.show();

    // At 39 seconds the attempt is still running behind the loading backdrop; one more second ends
    // it, so the limit lies after 39 and no later than 40 seconds.
    clock.advance(39s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bootstrap.isAttempting());
    EXPECT_NE(shown<app::SplashBackdrop>(&bootstrap, {}), nullptr) << "no loading screen";
    clock.advance(1s);
    ASSERT_TRUE(app.waitUntil([&] { return !bootstrap.isAttempting(); }));
    // Running out of time is titled as lost connection, like the socket failure.
    EXPECT_EQ(shownText(&bootstrap, QStringLiteral("startupErrorTitle")),
              app::deviceSpeaksFrench() ? QStringLiteral("Connexion au service perdue")
                                        : QStringLiteral("Se perdió la conexión con el servicio"));

    // The first run is still waiting for the backend: the retry joins it.
    auto *retry = shown<QPushButton>(&bootstrap, QStringLiteral("startupRetryButton"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    // The click starts the attempt again at once, without waiting for the event loop.
    EXPECT_TRUE(bootstrap.isAttempting());
    bootstrap.retry(); // a second press while running
    QCoreApplication::processEvents();
    bootstrap.retry();
    QCoreApplication::processEvents();
    // Still one call: neither the retry nor the presses during it ran localProject again; they
    // wait on the first run's pending result.
    EXPECT_EQ(calls, 1);

    // Resolving the deferred result completes the run that the retry joined, and the root appears.
    backendReady.resolve(project());
    ASSERT_TRUE(app.waitUntil([&] { return bootstrap.root() != nullptr; }));
    EXPECT_EQ(calls, 1);
}

// A stand-in for the backend program: its first run fails as a backend that cannot make its
// database; later runs report the harness's gateway and run until stopped.
QString failingOnceBackend(const QTemporaryDir &folder, const backend::ProjectConfig &project)
{
    // The script sits in the temporary folder and is removed with it.
    const QString path = folder.filePath(QStringLiteral("backend-stand-in"));
    QFile file(path);
    // Empty on failure; the test checks for this before using the path.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Each run appends a line to this file, so the count tells the runs apart. With one line, the
    // script writes an error to stderr and exits 1. Later runs print the JSON project, then wait
    // on a background sleep; the TERM trap kills it, so a stop ends the script with status 0.
    const QByteArray runs = QFile::encodeName(folder.filePath(QStringLiteral("runs")));
    file.write("#!/bin/sh\n"
               "echo run >> '" +
               runs +
               "'\n"
               "if [ \"$(wc -l < '" +
               runs +
               "')\" -eq 1 ]; then\n"
               "  echo 'initdb failed: disque plein' >&2; exit 1\n"
               "fi\n"
               "echo '{\"url\":\"" +
               project.url.toString().toUtf8() + "\",\"anon_key\":\"" + project.anonKey.toUtf8() +
               "\"}'\n"
               "trap 'kill $child 2>/dev/null; wait $child; exit 0' TERM\n"
               "sleep 120 & child=$!\n"
               "wait $child\n");
    file.close();
    // Execute permission for the owner is needed for the launcher to run the script.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

int linesIn(const QString &path)
{
    QFile file(path);
    // Counts newlines, one per run; 0 when no run has made the file yet.
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

TEST_F(StartupTest, TheEarlyBackendStartIsAdoptedItsFailureShownAndRetried)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString standIn = failingOnceBackend(folder, project());
    ASSERT_FALSE(standIn.isEmpty());
    // The previous value is kept so the guard can put it back, or unset the variable if it was
    // empty, when the test ends.
    const QByteArray programBefore = qgetenv("BRISQ_BACKEND_PROGRAM");
    qputenv("BRISQ_BACKEND_PROGRAM", QFile::encodeName(standIn));
    const auto restore = qScopeGuard([&] {
        if (programBefore.isEmpty())
            qunsetenv("BRISQ_BACKEND_PROGRAM");
        else
            qputenv("BRISQ_BACKEND_PROGRAM", programBefore);
    });

    // Begun before the start-up sequence exists, as the program does before its window.
    app::startLocalBackendEarly();
    {
        // Default options, so any launch must come from the early start or from Bootstrap itself.
        Bootstrap bootstrap;
        bootstrap.resize(1100, 760);
        bootstrap.show();
        // The sequence took the early start's launcher and its outcome, not a start of its own.
        EXPECT_NE(bootstrap.findChild<platform::LocalBackendLauncher *>(), nullptr);
        EXPECT_EQ(qApp->findChild<platform::LocalBackendLauncher *>(QString(),
                                                                    Qt::FindDirectChildrenOnly),
                  nullptr);

        ASSERT_TRUE(app.waitUntil([&] { return !bootstrap.isAttempting(); }));
        // A backend that exits with an error is not network trouble, so the generic title shows
        // and the message carries the script's stderr text.
        EXPECT_EQ(shownText(&bootstrap, QStringLiteral("startupErrorTitle")),
                  app::deviceSpeaksFrench() ? QStringLiteral("Échec du démarrage")
                                            : QStringLiteral("Error al iniciar"));
        EXPECT_TRUE(shownText(&bootstrap, QStringLiteral("startupErrorMessage"))
                        .contains(QStringLiteral("disque plein")));
        // One run only: Bootstrap used the early start's outcome instead of launching its own.
        EXPECT_EQ(linesIn(folder.filePath(QStringLiteral("runs"))), 1);
        EXPECT_FALSE(SupabaseConfig::isInitialized());

        auto *retry = shown<QPushButton>(&bootstrap, QStringLiteral("startupRetryButton"));
        ASSERT_NE(retry, nullptr);
        QTest::mouseClick(retry, Qt::LeftButton);
        ASSERT_TRUE(app.waitUntil([&] { return bootstrap.root() != nullptr; }));
        // The retry launched the script a second time, and that run printed the project.
        EXPECT_EQ(linesIn(folder.filePath(QStringLiteral("runs"))), 2);
        EXPECT_EQ(SupabaseConfig::project()->url, project().url);
        // The launcher leaves with the bootstrap, stopping the stand-in it started.
    }
    // The early start is handed over once; asking again yields an empty optional.
    EXPECT_FALSE(app::takeEarlyBackendStart().has_value()) << "handed over only once";
}

} // namespace
