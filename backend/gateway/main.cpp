// brisqueval-backend: the local backend. Serves the hosted service's protocols on 127.0.0.1
// over a private PostgreSQL cluster, prints one JSON line when ready, and stops cleanly on
// SIGTERM or SIGINT, or, when started by the programs' launcher, once no program uses it.
#include "backend/gateway/Gateway.h"
#include "backend/gateway/lifetime/LeaseWatch.h"
#include "backend/gateway/server/FreedMemory.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Both ends of one socket pair. The signal handler writes a byte into the first, and the event
// loop watches the second, so the actual stopping happens outside the handler.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // A signal handler may safely do very little; write() is allowed, and everything else,
    // quitting the loop included, waits until the event loop sees the notifier.
    const char byte = 1;
    // The result is discarded because a handler has no way to act on a failed write.
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

bool watchStopSignals(QCoreApplication &app)
{
    // SOCK_CLOEXEC keeps both ends from being inherited by programs started with exec.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    // Parented to the application, so the notifier lives as long as the event loop it serves.
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
        // The byte is never read, so the notifier would fire on every loop pass. Disabling it
        // makes the first signal quit once, and later signals change nothing.
        notifier->setEnabled(false);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with EINTR
    // elsewhere in the program.
    action.sa_flags = SA_RESTART;
    // Both handlers must be installed for this to succeed; otherwise main exits with status 1
    // before the gateway starts.
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    brisq::server::keepFreedMemoryForReuse();
    // Qt's own poll-based event loop rather than GLib's: with hundreds of sockets (every
    // realtime client holds one), GLib's loop walks a list of every socket each time a
    // socket's write watch is switched on or off, as happens for each message sent.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brisqueval-backend"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The local Brisqueval backend."));
    parser.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder."),
                                  QStringLiteral("dir"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port on 127.0.0.1 (0: a free one)."),
                                  QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption attach(
        QStringLiteral("attach"),
        QStringLiteral("Serve this database of the data folder's running cluster (tests)."),
        QStringLiteral("database"));
    const QCommandLineOption outbox(QStringLiteral("outbox"),
                                    QStringLiteral("Folder for e-mails (default: <data>/outbox)."),
                                    QStringLiteral("dir"));
    const QCommandLineOption storage(
        QStringLiteral("storage"),
        QStringLiteral("Folder for stored objects (default: <data>/storage)."),
        QStringLiteral("dir"));
    const QCommandLineOption confirm(QStringLiteral("require-email-confirmation"),
                                     QStringLiteral("Sign-up waits for the e-mail confirmation."));
    const QCommandLineOption redirect(
        QStringLiteral("allow-redirect"),
        QStringLiteral("An address e-mail links may redirect to (prefix; repeatable)."),
        QStringLiteral("url"));
    // Defaults come from a default-built ServerLimits, so the help text shows the same defaults
    // the server would use.
    const brisq::server::ServerLimits defaults;
    const QCommandLineOption idleTimeout(
        QStringLiteral("idle-timeout-ms"),
        QStringLiteral("Close connections idle this long (milliseconds)."), QStringLiteral("ms"),
        QString::number(defaults.idleTimeout.count()));
    const QCommandLineOption requestTimeout(
        QStringLiteral("request-timeout-ms"),
        QStringLiteral("Close connections whose request has not arrived whole this long after "
                       "its first byte (milliseconds)."),
        QStringLiteral("ms"), QString::number(defaults.requestTimeout.count()));
    const QCommandLineOption writeStallTimeout(
        QStringLiteral("write-stall-timeout-ms"),
        QStringLiteral("Close connections whose replies stay unread this long (milliseconds)."),
        QStringLiteral("ms"), QString::number(defaults.writeStallTimeout.count()));
    const QCommandLineOption maxConnections(
        QStringLiteral("max-connections"), QStringLiteral("Open connections at most."),
        QStringLiteral("n"), QString::number(defaults.maxConnections));
    const QCommandLineOption maxConnectionsPerAddress(
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Open connections from one client address (default %1).")
            .arg(defaults.maxConnectionsPerAddress),
        QStringLiteral("n"), QString::number(defaults.maxConnectionsPerAddress));
    const QCommandLineOption maxWebSocketsPerAddress(
        QStringLiteral("max-websockets-per-address"),
        QStringLiteral("Open websockets from one client address (default %1).")
            .arg(defaults.maxWebSocketsPerAddress),
        QStringLiteral("n"), QString::number(defaults.maxWebSocketsPerAddress));
    const QCommandLineOption maxWebSocketsPerToken(
        QStringLiteral("max-websockets-per-token"),
        QStringLiteral("Websockets with channels joined with one user's token or one API key "
                       "(default %1).")
            .arg(defaults.maxWebSocketsPerCaller),
        QStringLiteral("n"), QString::number(defaults.maxWebSocketsPerCaller));
    const QCommandLineOption webSocketJoinGrace(
        QStringLiteral("websocket-join-grace-ms"),
        QStringLiteral("Close websockets that have joined no channel this long after they "
                       "opened (milliseconds)."),
        QStringLiteral("ms"), QString::number(defaults.webSocketJoinGrace.count()));
    const QCommandLineOption workerThreads(
        QStringLiteral("worker-threads"),
        QStringLiteral("Database workers (default: two per core, 4 to 32)."), QStringLiteral("n"),
        QStringLiteral("0"));
    const brisq::server::auth::AuthLimits authDefaults;
    // A throttling limit: a whole number, 0 lifting the limit.
    const auto limitOption = [](const char *name, const char *what, const char *valueName,
                                int byDefault) {
        return QCommandLineOption(QString::fromLatin1(name),
                                  QStringLiteral("%1 (default %2; 0: none).")
                                      .arg(QString::fromLatin1(what))
                                      .arg(byDefault),
                                  QString::fromLatin1(valueName), QString::number(byDefault));
    };
    const QCommandLineOption signInFailures = limitOption(
        "max-sign-in-failures", "Failed sign-ins per account and client address per 15 minutes",
        "n", authDefaults.signInFailures);
    const QCommandLineOption accountSignInFailures =
        limitOption("max-account-sign-in-failures",
                    "Failed sign-ins per account from all client addresses per 15 minutes", "n",
                    authDefaults.accountSignInFailures);
    const QCommandLineOption signUps = limitOption(
        "max-sign-ups", "Sign-ups per client address per 5 minutes", "n", authDefaults.signUps);
    const QCommandLineOption totalSignUps =
        limitOption("max-total-sign-ups", "Sign-ups from all client addresses per 5 minutes", "n",
                    authDefaults.totalSignUps);
    const QCommandLineOption mails = limitOption(
        "max-mails", "Confirmation, recovery and invitation mails per client address per hour", "n",
        authDefaults.mails);
    const QCommandLineOption mailInterval =
        limitOption("mail-interval", "Seconds before another mail to the same e-mail address",
                    "seconds", authDefaults.mailIntervalSeconds);
    const QCommandLineOption leaseFile(
        QStringLiteral("lease-file"),
        QStringLiteral("Stop once no process has held a shared lock on this file for the grace "
                       "period (the programs' launcher; needs --join-lock)."),
        QStringLiteral("file"));
    const QCommandLineOption joinLock(
        QStringLiteral("join-lock"),
        QStringLiteral("The lock the launcher's instances hold while they join or leave."),
        QStringLiteral("file"));
    const QCommandLineOption unusedGrace(
        QStringLiteral("unused-grace-ms"),
        QStringLiteral("How long the backend stays without any lease (milliseconds)."),
        QStringLiteral("ms"), QStringLiteral("5000"));
    parser.addOptions({data,           port,
                       attach,         outbox,
                       storage,        confirm,
                       redirect,       idleTimeout,
                       requestTimeout, writeStallTimeout,
                       maxConnections, maxConnectionsPerAddress,
                       maxWebSocketsPerAddress, maxWebSocketsPerToken,
                       webSocketJoinGrace, workerThreads,
                       signInFailures, accountSignInFailures,
                       signUps,        totalSignUps,
                       mails,          mailInterval,
                       leaseFile,      joinLock,
                       unusedGrace});
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    // toUInt fails on text and on a minus sign, clearing portOk; 0 asks for a free port.
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // Reads an option as a positive int and turns anything else (text, 0 or a negative) into 0,
    // which the check below refuses: "--idle-timeout-ms abc" gives 0 and then the usage message.
    const auto positive = [&parser](const QCommandLineOption &option) {
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        return ok && value > 0 ? value : 0;
    };
    brisq::server::ServerLimits limits;
    limits.idleTimeout = std::chrono::milliseconds(positive(idleTimeout));
    limits.requestTimeout = std::chrono::milliseconds(positive(requestTimeout));
    limits.writeStallTimeout = std::chrono::milliseconds(positive(writeStallTimeout));
    limits.maxConnections = positive(maxConnections);
    limits.maxConnectionsPerAddress = positive(maxConnectionsPerAddress);
    limits.maxWebSocketsPerAddress = positive(maxWebSocketsPerAddress);
    limits.maxWebSocketsPerCaller = positive(maxWebSocketsPerToken);
    limits.webSocketJoinGrace = std::chrono::milliseconds(positive(webSocketJoinGrace));
    bool workersOk = false;
    const int workers = parser.value(workerThreads).toInt(&workersOk);
    bool authLimitsOk = true;
    // Unlike positive(), this keeps 0 (no limit). A negative or non-numeric value clears
    // authLimitsOk and is still put in the list, only to be refused below.
    const auto authLimit = [&](const QCommandLineOption &option) {
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        authLimitsOk = authLimitsOk && ok && value >= 0;
        return value;
    };
    brisq::server::GatewayOptions options;
    // A braced list is evaluated left to right, so the six options are read in the order written
    // here.
    options.authLimits = {authLimit(signInFailures), authLimit(accountSignInFailures),
                          authLimit(signUps),        authLimit(totalSignUps),
                          authLimit(mails),          authLimit(mailInterval)};
    // The grace must be positive even when no lease file is given; its default is 5000 ms.
    const std::chrono::milliseconds grace(positive(unusedGrace));
    const bool leased = parser.isSet(leaseFile);
    // Any invalid value prints the usage text and exits with status 2. --data is required, and the
    // port must lie in 0 to 65535 before the quint16 cast. Every server limit must be positive,
    // workers may be 0 but not negative, and --lease-file and --join-lock must come together.
    if (!parser.isSet(data) || !portOk || portNumber > 65535 || limits.idleTimeout.count() == 0 ||
        limits.requestTimeout.count() == 0 || limits.writeStallTimeout.count() == 0 ||
        limits.maxConnections == 0 || limits.maxConnectionsPerAddress == 0 ||
        limits.maxWebSocketsPerAddress == 0 || limits.maxWebSocketsPerCaller == 0 ||
        limits.webSocketJoinGrace.count() == 0 || !workersOk || workers < 0 || !authLimitsOk ||
        leased != parser.isSet(joinLock) || grace.count() == 0) {
        err << "usage: brisqueval-backend --data DIR [--port N] [--attach DATABASE] [--outbox DIR]"
               " [--storage DIR] [--require-email-confirmation] [--allow-redirect URL]..."
               " [--idle-timeout-ms MS] [--request-timeout-ms MS] [--write-stall-timeout-ms MS]"
               " [--max-connections N]"
               " [--max-connections-per-address N] [--max-websockets-per-address N]"
               " [--max-websockets-per-token N] [--websocket-join-grace-ms MS]"
               " [--worker-threads N]"
               " [--max-sign-in-failures N] [--max-account-sign-in-failures N]"
               " [--max-sign-ups N] [--max-total-sign-ups N] [--max-mails N]"
               " [--mail-interval SECONDS] [--lease-file FILE --join-lock FILE"
               " [--unused-grace-ms MS]]\n";
        // Status 2 is for wrong usage; failures at run time exit with 1.
        return 2;
    }
    // Installed before the gateway starts. A signal during a long start leaves its byte in the
    // socket and ends the loop as soon as exec() runs, so stop() still runs.
    if (!watchStopSignals(app)) {
        err << "brisqueval-backend: cannot watch stop signals\n";
        return 1;
    }

    options.dataDir = parser.value(data);
    // The range check above makes this cast exact.
    options.port = quint16(portNumber);
    options.attachDatabase = parser.value(attach);
    options.outboxDir = parser.value(outbox);
    options.storageDir = parser.value(storage);
    options.requireEmailConfirmation = parser.isSet(confirm);
    options.allowedRedirects = parser.values(redirect);
    options.limits = limits;
    options.workerThreads = workers;
    brisq::server::Gateway gateway(options);
    // A failed start returns 1 at once, without the explicit stop() below.
    if (const brisq::server::Expected<void, QString> started = gateway.start(); !started.ok()) {
        err << "brisqueval-backend: " << started.error() << "\n";
        return 1;
    }
    // Its locks are held from the decision to stop until the process ends.
    brisq::server::LeaseWatch leaseWatch(parser.value(leaseFile), parser.value(joinLock), grace);
    if (leased) {
        // Quitting the loop here leads into the same stop path as a signal.
        QObject::connect(&leaseWatch, &brisq::server::LeaseWatch::unused, &app, [&app] {
            qInfo("brisqueval-backend: no program uses the backend any more; stopping");
            app.quit();
        });
        leaseWatch.start();
    }
    // The loop's own result is not used; the exit status depends only on stop().
    app.exec();
    if (const brisq::server::Expected<void, QString> stopped = gateway.stop(); !stopped.ok()) {
        err << "brisqueval-backend: " << stopped.error() << "\n";
        return 1;
    }
    return 0;
}
