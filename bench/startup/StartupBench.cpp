// Start-up time of the program, in one process: from the host window's creation (plug-ins,
// start-up sequence, the local backend started or joined) to the first frame painted by the
// sign-in screen, or by the signed-in page when a stored session is restored. Each run ends
// as the program does (window closed, backend left, so the next run starts it again) and the
// backend client is forgotten, as in a new process. Process launch and Qt's own set-up are not
// included. The first start on a new data folder (making the backend's cluster) is apart.
#include "host/MainFlutterWindow.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/local_backend/BackendLocation.h"
#include "shared_lib/backend/SupabaseConfig.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <memory>

using namespace brisq;

namespace {

// Watches paint events for the first one inside a widget of the given class.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(const char *screenClass)
        : m_class(screenClass)
    {
        qApp->installEventFilter(this);
    }
    ~FirstFrame() override { qApp->removeEventFilter(this); }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint) {
            for (QObject *o = watched; o; o = o->parent()) {
                if (o->inherits(m_class)) {
                    m_seen = true;
                    break;
                }
            }
        }
        return false;
    }

private:
    const char *m_class;
    bool m_seen = false;
};

// One start of the program up to the first frame of the screen; the seconds it took, or a
// negative value after 240 s.
double startUntilFirstFrame(const char *screenClass)
{
    FirstFrame frame(screenClass);
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<host::MainFlutterWindow>();
    window->awakeFromNib();
    window->show();
    const QDeadlineTimer deadline(240000);
    while (!frame.seen() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double seconds = frame.seen() ? timer.nsecsElapsed() / 1e9 : -1;
    window->close();
    window.reset();
    SupabaseConfig::resetForTests();
    return seconds;
}

void run(benchmark::State &state, const char *screenClass)
{
    for (auto _ : state) {
        const double seconds = startUntilFirstFrame(screenClass);
        if (seconds < 0) {
            state.SkipWithError("the screen never showed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void FirstStartNewDataFolder(benchmark::State &state)
{
    run(state, "brisq::app::LoginScreen");
}
void ColdStartToSignIn(benchmark::State &state)
{
    run(state, "brisq::app::LoginScreen");
}
// A professional signs up on the local backend; the program's client keeps the session in the
// preferences, where the next start finds it.
bool storeSession()
{
    auto window = std::make_unique<host::MainFlutterWindow>();
    window->awakeFromNib();
    const QDeadlineTimer deadline(240000);
    while (!SupabaseConfig::isInitialized() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bool done = false;
    bool ok = false;
    if (SupabaseConfig::isInitialized()) {
        const QVariantMap metadata{{QStringLiteral("account_type"), QStringLiteral("pro")},
                                   {QStringLiteral("first_name"), QStringLiteral("Awa")},
                                   {QStringLiteral("market"), QStringLiteral("ci")}};
        [](bool *done, bool *ok, QVariantMap metadata) -> QCoro::Task<void> {
            QCoro::Task<backend::AuthResponse> signUp = SupabaseConfig::client().auth().signUp(
                QStringLiteral("bench@salon.test"), QStringLiteral("secret12"), metadata);
            try {
                const backend::AuthResponse response = co_await std::move(signUp);
                *ok = response.session.has_value();
            } catch (const std::exception &error) {
                std::fprintf(stderr, "sign-up failed: %s\n", error.what());
            }
            *done = true;
        }(&done, &ok, metadata);
    }
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window->close();
    window.reset();
    SupabaseConfig::resetForTests();
    return ok;
}

void ColdStartToHomeRestoredSession(benchmark::State &state)
{
    // The session is stored once, before the timed starts.
    static const bool stored = storeSession();
    if (!stored) {
        state.SkipWithError("no session could be stored");
        return;
    }
    run(state, "brisq::app::BottomNavScreen");
}

} // namespace

// Registered in the order they must run: the first start makes the data folder; the last one
// signs up first so that its starts find a stored session.
BENCHMARK(FirstStartNewDataFolder)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ColdStartToSignIn)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ColdStartToHomeRestoredSession)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // A private home for the program's folders (preferences, the backend's data).
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/brisq-startup-XXXXXX"));
    if (!home.isValid())
        return 2;
    for (const char *name : {"config", "data", "cache", "runtime"}) {
        const QByteArray variable = QByteArray("XDG_") + QByteArray(name).toUpper() +
                                    (QByteArray(name) == "runtime" ? "_DIR" : "_HOME");
        const QString path = home.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(path);
        if (QByteArray(name) == "runtime")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable.constData(), path.toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("BRISQ_BACKEND_PROGRAM"))
        qputenv("BRISQ_BACKEND_PROGRAM", BRISQ_GATEWAY_PROGRAM);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brisqueval"));
    QApplication::setApplicationName(QStringLiteral("Brisqueval Pro"));
    // As root the backend runs PostgreSQL as its server user, who must reach the data folder.
    QDir().mkpath(platform::defaultBackendDataDir());
    for (QDir dir(platform::defaultBackendDataDir()); dir.absolutePath().startsWith(home.path());
         dir.cdUp()) {
        QFile::setPermissions(dir.absolutePath(),
                              QFile::permissions(dir.absolutePath()) | QFile::ExeOther);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
