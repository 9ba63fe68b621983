// Start-up of the program as a person meets it: the clock starts when the program is launched
// (process, Qt's set-up, the local backend made or started, the start-up sequence) and stops at
// the first frame of the first page a person can act on (the sign-in screen). The program runs
// under a virtual display (Xvfb; offscreen when there is none, said in the output) and prints
// its marks on its standard output (BRISQ_STARTUP_MARKS).
//
// The floor is PostgreSQL's own share, run the plain way with the same binaries and settings:
// for a first start initdb (written to the disk as ours is) + pg_ctl start + createdb; for a
// warm start (the data folder already there) pg_ctl start alone. Each case is repeated, each
// first start on a new data folder; the median and least of the repetitions are printed, with
// the ratios of the medians. Counters: `backdrop_ms`, the first frame of the loading screen
// (process and Qt), `splash_ms`, the splash's first frame (backend and start-up sequence done;
// the splash then waits its fixed 1,200 ms before the sign-in screen), and after a warm start
// the idle memory: `app_mb` (the program's resident memory), `backend_mb` (the gateway's
// resident memory and the database server's proportional share).
#include "backend/cluster/PgProgram.h"
#include "bench/support/BenchProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unistd.h>

using namespace brisq;

namespace {

constexpr int kRepetitions = 5;
constexpr int kLimitMs = 120000;

// ---------------------------------------------------------------------------------------------
// The virtual display the program shows its window on, for the whole run.

struct Display {
    std::unique_ptr<QProcess> server;
    QString name; // empty: none, the program runs offscreen
};

Display startDisplay()
{
    Display display;
    auto server = std::make_unique<QProcess>();
    // -displayfd 1: the server picks a free display and prints its number once it accepts
    // connections.
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    if (!server->waitForStarted(10000))
        return display;
    while (!server->canReadLine() && server->waitForReadyRead(30000)) {
    }
    const QByteArray number = server->readLine().trimmed();
    if (number.isEmpty())
        return display;
    display.name = QLatin1Char(':') + QString::fromLatin1(number);
    display.server = std::move(server);
    return display;
}

Display &display()
{
    static Display shown = startDisplay();
    return shown;
}

void stopDisplay()
{
    if (!display().server)
        return;
    display().server->terminate();
    display().server->waitForFinished(10000);
    display().server.reset();
}

// ---------------------------------------------------------------------------------------------
// The program.

// A private home for the program's folders (preferences, the backend's data folder). As root
// the database server runs as its own user, who must pass through the folders above its own.
class ProgramHome {
public:
    ProgramHome()
        : m_dir(QDir::tempPath() + QStringLiteral("/brisq-startup-XXXXXX"))
    {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeOther);
        for (const char *name : {"config", "data", "cache", "runtime"}) {
            const QString path = m_dir.path() + QLatin1Char('/') + QLatin1String(name);
            QDir().mkpath(path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ExeOther);
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        environment.insert(QStringLiteral("BRISQ_BACKEND_PROGRAM"),
                           QStringLiteral(BRISQ_GATEWAY_PROGRAM));
        environment.insert(QStringLiteral("BRISQ_STARTUP_MARKS"), QStringLiteral("1"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (display().name.isEmpty()) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            environment.insert(QStringLiteral("DISPLAY"), display().name);
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        }
        return environment;
    }
    QString errorLog() const { return m_dir.path() + QStringLiteral("/program.err"); }
    QString path() const { return m_dir.path(); }

private:
    QString path(const char *name) const
    {
        return m_dir.path() + QLatin1Char('/') + QLatin1String(name);
    }
    QTemporaryDir m_dir;
};

// Milliseconds from the launch to each mark the program printed.
struct Marks {
    double backdrop = -1;
    double splash = -1;
    double ready = -1;
};

// One run of the program: launched, clocked to its sign-in screen, then quit as closing the
// window does (the local backend stopped with it before the process ends).
class ProgramRun {
public:
    explicit ProgramRun(const ProgramHome &home)
    {
        m_process.setProcessEnvironment(home.environment());
        m_process.setStandardErrorFile(home.errorLog(), QIODevice::Append);
        m_process.setProgram(QStringLiteral(BRISQ_APP_PROGRAM));
    }
    ~ProgramRun()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(kLimitMs)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Empty when the program ended or gave no sign-in screen within the limit.
    std::optional<Marks> launch()
    {
        Marks marks;
        QElapsedTimer clock;
        clock.start();
        m_process.start();
        while (marks.ready < 0 && clock.elapsed() < kLimitMs) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(1000)) {
                if (m_process.state() == QProcess::NotRunning)
                    return std::nullopt;
                continue;
            }
            const double at = double(clock.nsecsElapsed()) / 1e6;
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line == "brisq-startup backdrop")
                    marks.backdrop = at;
                else if (line == "brisq-startup splash")
                    marks.splash = at;
                else if (line == "brisq-startup ready")
                    marks.ready = at;
            }
        }
        if (marks.ready < 0)
            return std::nullopt;
        return marks;
    }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// ---------------------------------------------------------------------------------------------
// Idle memory.

QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A "Name:   N kB" field of a /proc file, in MB.
double fieldMb(const QByteArray &text, const QByteArray &field)
{
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

QList<qint64> processes()
{
    QList<qint64> all;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number)
            all.append(pid);
    }
    return all;
}

qint64 parentOf(qint64 pid)
{
    const QByteArray stat = procFile(pid, "stat");
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The gateway serving the home's data folder: its resident memory, and the proportional share
// of the database server it runs (the server and its workers).
double backendMb(const QString &homePath)
{
    const QList<qint64> all = processes();
    double total = 0;
    for (const qint64 gateway : all) {
        const QByteArray command = procFile(gateway, "cmdline");
        if (!command.contains("brisqueval-backend") ||
            !command.contains(QFile::encodeName(homePath)))
            continue;
        total += fieldMb(procFile(gateway, "status"), "VmRSS");
        for (const qint64 server : all) {
            if (parentOf(server) != gateway)
                continue;
            total += fieldMb(procFile(server, "smaps_rollup"), "Pss");
            for (const qint64 worker : all) {
                if (parentOf(worker) == server)
                    total += fieldMb(procFile(worker, "smaps_rollup"), "Pss");
            }
        }
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// The floor: PostgreSQL's tools, run as the backend runs them (as the server user when root).

void runPg(const QString &program, const QStringList &arguments)
{
    const server::PgProgram::Outcome outcome = server::PgProgram::run(program, arguments, kLimitMs);
    if (!outcome.ok())
        throw std::runtime_error(
            (program + QStringLiteral(" failed: ") + outcome.output).toStdString());
}

// A folder of the server user's, owner-only.
void makeServerFolder(const QString &path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!server::PgProgram::giveToServer(path).ok())
        throw std::runtime_error("cannot give a folder to the server user");
}

// A cluster made and started the plain way, with the backend's settings.
class FloorCluster {
public:
    FloorCluster()
        : m_dir(QDir::tempPath() + QStringLiteral("/brisq-floor-XXXXXX"))
    {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeOther);
        makeServerFolder(socketDir());
    }
    ~FloorCluster()
    {
        if (m_running)
            stop();
    }

    void create()
    {
        makeServerFolder(dataDir());
        runPg(QStringLiteral("initdb"),
              {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), QStringLiteral("postgres"),
               QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
               QStringLiteral("--auth-local=peer"), QStringLiteral("--auth-host=reject"),
               QStringLiteral("--no-instructions"), QStringLiteral("--wal-segsize=1"),
               QStringLiteral("--no-sync")});
        // Written to the disk as the backend does: one syncfs in place of initdb's own syncs.
        const int fd = ::open(QFile::encodeName(dataDir()).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::syncfs(fd) != 0)
            throw std::runtime_error("cannot sync the new cluster");
        ::close(fd);
        QFile conf(dataDir() + QStringLiteral("/postgresql.conf"));
        if (!conf.open(QIODevice::Append))
            throw std::runtime_error("cannot extend postgresql.conf");
        conf.write("listen_addresses = ''\nunix_socket_directories = '" +
                   QFile::encodeName(socketDir()) +
                   "'\nunix_socket_permissions = 0700\nport = 5432\nmax_connections = 200\n"
                   "shared_buffers = 32MB\ntimezone = 'UTC'\nlog_timezone = 'UTC'\n");
    }
    void start()
    {
        runPg(QStringLiteral("pg_ctl"),
              {QStringLiteral("start"), QStringLiteral("-D"), dataDir(), QStringLiteral("-l"),
               dataDir() + QStringLiteral("/server.log"), QStringLiteral("-w"),
               QStringLiteral("-s")});
        m_running = true;
    }
    void createDatabase()
    {
        runPg(QStringLiteral("createdb"), {QStringLiteral("-h"), socketDir(), QStringLiteral("-U"),
                                           QStringLiteral("postgres"), QStringLiteral("brisq")});
    }
    void stop()
    {
        m_running = false;
        runPg(QStringLiteral("pg_ctl"),
              {QStringLiteral("stop"), QStringLiteral("-D"), dataDir(), QStringLiteral("-m"),
               QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-s")});
    }

private:
    QString dataDir() const { return m_dir.path() + QStringLiteral("/pg"); }
    QString socketDir() const { return m_dir.path() + QStringLiteral("/socket"); }
    QTemporaryDir m_dir;
    bool m_running = false;
};

double secondsSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// ---------------------------------------------------------------------------------------------
// The cases.

void FloorFirstStart(benchmark::State &state)
{
    for (auto _ : state) {
        FloorCluster cluster;
        QElapsedTimer clock;
        clock.start();
        cluster.create();
        cluster.start();
        cluster.createDatabase();
        state.SetIterationTime(secondsSince(clock));
    }
}

// A cluster made once, stopped, for the warm starts.
std::unique_ptr<FloorCluster> madeFloorCluster()
{
    auto made = std::make_unique<FloorCluster>();
    made->create();
    made->start();
    made->createDatabase();
    made->stop();
    return made;
}

void FloorWarmStart(benchmark::State &state)
{
    static const std::unique_ptr<FloorCluster> cluster = madeFloorCluster();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        cluster->start();
        state.SetIterationTime(secondsSince(clock));
        cluster->stop();
    }
}

void setMarks(benchmark::State &state, const Marks &marks)
{
    state.SetIterationTime(marks.ready / 1000);
    state.counters["backdrop_ms"] = marks.backdrop;
    state.counters["splash_ms"] = marks.splash;
}

void FirstStart(benchmark::State &state)
{
    for (auto _ : state) {
        const ProgramHome home; // a new data folder each time
        ProgramRun run(home);
        const std::optional<Marks> marks = run.launch();
        if (!marks) {
            state.SkipWithError("the sign-in screen never showed (see program.err)");
            return;
        }
        setMarks(state, *marks);
    }
}

void WarmStart(benchmark::State &state)
{
    static const ProgramHome home;
    static const bool made = [] {
        ProgramRun first(home);
        return first.launch().has_value();
    }();
    if (!made) {
        state.SkipWithError("the first start failed");
        return;
    }
    for (auto _ : state) {
        ProgramRun run(home);
        const std::optional<Marks> marks = run.launch();
        if (!marks) {
            state.SkipWithError("the sign-in screen never showed");
            return;
        }
        setMarks(state, *marks);
        // Idle: the sign-in screen shown and its fade over.
        QThread::msleep(2000);
        state.counters["app_mb"] = fieldMb(procFile(run.pid(), "status"), "VmRSS");
        state.counters["backend_mb"] = backendMb(home.path());
    }
}

double leastOf(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void repeated(benchmark::internal::Benchmark *b)
{
    b->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", leastOf)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(FloorFirstStart)->Apply(repeated);
BENCHMARK(FirstStart)->Apply(repeated);
BENCHMARK(FloorWarmStart)->Apply(repeated);
BENCHMARK(WarmStart)->Apply(repeated);

int main(int argc, char **argv)
{
    bench::BenchProgram program(argc, argv);
    const auto median = [](const char *name) {
        return std::string(name) + "/iterations:1/repeats:" + std::to_string(kRepetitions) +
               "/manual_time_median";
    };
    const bool ran = program.run(
        [] {
            std::printf("display: %s\n",
                        display().name.isEmpty()
                            ? "none (no Xvfb): the program runs offscreen"
                            : qPrintable(QStringLiteral("Xvfb ") + display().name));
        },
        {{"first start / floor (medians)", median("FirstStart"), median("FloorFirstStart")},
         {"warm start / floor (medians)", median("WarmStart"), median("FloorWarmStart")}});
    stopDisplay();
    return ran ? 0 : 1;
}
