/*
 * Starts the PostgreSQL server as a child process tied to this one. spawn prepares every byte
 * string, the environment and the target identity before forking, then hands the fork to
 * ForkThread so every fork comes from the same long-lived thread. The child runs only execServer,
 * which changes user, asks for SIGINT on parent death, starts its own session, redirects its
 * standard streams and then execs the server. reap polls waitpid until the child is collected or
 * the wait runs out, then clears the remembered pid.
 */
#include "backend/cluster/ChildServer.h"

#include "backend/cluster/PgProgram.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace brisq::server {

// One long-lived thread that runs jobs handed to it, one at a time.
class ChildServer::ForkThread {
public:
    ForkThread()
        : m_thread([this] { loop(); })
    {
    }
    // Setting the stop flag under the lock before notifying means the loop cannot miss it between
    // its check and its wait.
    ~ForkThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Posts the address of the caller's job and blocks until the owned thread has run it. Because
    // run does not return before the job finishes, a pointer to the caller's function is enough.
    void run(const std::function<void()> &job)
    {
        std::unique_lock lock(m_mutex);
        // Lets concurrent callers queue: each waits until no job is pending.
        m_wake.wait(lock, [this] { return !m_job; });
        m_job = &job;
        m_wake.notify_all();
        // The loop resets m_job to null after the job runs, so this wait returns only once this
        // job is done.
        m_wake.wait(lock, [this, &job] { return m_job != &job; });
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // The job runs with the mutex held, so no other caller can post a job until it ends.
            // Once stopping is set, a job already posted still runs; the thread returns only when
            // none is pending.
            m_wake.wait(lock, [this] { return m_stopping || m_job; });
            if (!m_job)
                return;
            (*m_job)();
            m_job = nullptr;
            m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    const std::function<void()> *m_job = nullptr;
    bool m_stopping = false;
    std::thread m_thread;
};

namespace {

// What the child needs, made before the fork: after it only async-signal-safe calls are made.
struct ChildPlan {
    QByteArray binary;
    QByteArray dataDir;
    QByteArray logPath;
    QList<QByteArray> environment;
    // Points into the buffers of environment, so it is filled only once that list is final.
    std::vector<char *> envp;
    bool becomeServerUser = false;
    uid_t uid = 0;
    gid_t gid = 0;
    // Taken before the fork and compared with getppid in the child.
    pid_t parent = 0;
};

[[noreturn]] void execServer(const ChildPlan &plan)
{
    // Sets the groups, then the group, then the user, because after setuid the process can no
    // longer change its groups. Exit codes 124-127 tell which step of the child failed.
    if (plan.becomeServerUser &&
        (::setgroups(1, &plan.gid) != 0 || ::setgid(plan.gid) != 0 || ::setuid(plan.uid) != 0))
        ::_exit(126);
    // Set after the change of user, which clears it. A parent already gone is seen here.
    if (::prctl(PR_SET_PDEATHSIG, SIGINT) != 0 || ::getppid() != plan.parent)
        ::_exit(125);
    ::setsid(); // a terminal's Ctrl+C reaches the backend, which stops the server in order
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int in = ::open("/dev/null", O_RDONLY);
    const int log = ::open(plan.logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Standard input reads /dev/null; standard output and standard error both append to the log.
    if (in < 0 || log < 0 || ::dup2(in, 0) < 0 || ::dup2(log, 1) < 0 || ::dup2(log, 2) < 0)
        ::_exit(124);
    // No descriptor of ours (a lock, a socket) may live on in the server.
    ::close_range(3, ~0U, 0);
    ::chdir("/");
    const char *const argv[] = {"postgres", "-D", plan.dataDir.constData(), nullptr};
    ::execve(plan.binary.constData(), const_cast<char *const *>(argv), plan.envp.data());
    ::_exit(127);
}

// Ours, with the server's own settings in place of any of the same name.
QList<QByteArray> serverEnvironment()
{
    QList<QByteArray> entries;
    QList<QByteArray> names;
    for (const QString &entry : PgProgram::serverEnvironment()) {
        entries.append(entry.toLocal8Bit());
        // The key keeps its '=', so a server setting for "PGDATA" replaces "PGDATA=…" but not a
        // variable such as "PGDATA2=…".
        names.append(entries.last().left(entries.last().indexOf('=') + 1));
    }
    // Inherited variables follow the server's own settings, except those the server's settings
    // replace.
    for (char **variable = environ; *variable; ++variable) {
        const QByteArray entry(*variable);
        if (std::none_of(names.cbegin(), names.cend(),
                         [&entry](const QByteArray &name) { return entry.startsWith(name); }))
            entries.append(entry);
    }
    return entries;
}

} // namespace

ChildServer::ChildServer() = default;

ChildServer::~ChildServer() = default;

Expected<qint64, QString> ChildServer::spawn(const QString &dataDir, const QString &logPath)
{
    ChildPlan plan;
    plan.binary = QFile::encodeName(PgProgram::binary(QStringLiteral("postgres")));
    plan.dataDir = QFile::encodeName(dataDir);
    plan.logPath = QFile::encodeName(logPath);
    plan.parent = ::getpid();
    plan.environment = serverEnvironment();
    for (QByteArray &entry : plan.environment)
        plan.envp.push_back(entry.data());
    plan.envp.push_back(nullptr);
    // Looks the user up before the fork, because getpwnam is not among the calls the child may
    // make.
    if (PgProgram::runsAsOtherUser()) {
        const passwd *entry = ::getpwnam(PgProgram::serverUser().toLocal8Bit().constData());
        if (!entry)
            return QStringLiteral("the OS user \"%1\" does not exist (install postgresql-15)")
                .arg(PgProgram::serverUser());
        plan.becomeServerUser = true;
        plan.uid = entry->pw_uid;
        plan.gid = entry->pw_gid;
    }
    if (!m_forks)
        m_forks = std::make_unique<ForkThread>();
    pid_t pid = -1;
    int forkError = 0;
    // Capturing by reference is sound because run returns only after the lambda has finished.
    m_forks->run([&] {
        pid = ::fork();
        if (pid == 0)
            execServer(plan);
        // Only the parent reaches this line, and errno is read right after fork; it is used only
        // when the fork failed.
        forkError = errno;
    });
    if (pid < 0)
        return QStringLiteral("cannot start the database server: %1")
            .arg(QString::fromLocal8Bit(std::strerror(forkError)));
    m_pid = pid;
    return qint64(pid);
}

bool ChildServer::reap(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    // A result of ECHILD means there is no such child left to wait for, so it counts as exited.
    while (m_pid > 0) {
        const pid_t done = ::waitpid(pid_t(m_pid), nullptr, WNOHANG);
        if (done == pid_t(m_pid) || (done < 0 && errno == ECHILD)) {
            m_pid = 0;
            break;
        }
        // With the default wait of zero, the child is checked once and false is returned while it
        // still runs.
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace brisq::server
