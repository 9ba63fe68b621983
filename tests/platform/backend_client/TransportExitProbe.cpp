// Sends a request that is never answered through a transport that only the waiting task holds,
// lets the application object go, then lists the network threads still running: none may
// outlive it, since one that calls into Qt while the program's statics go can end the program
// ("Trying to construct an instance of an invalid type"), nor run while it ends, when an event
// it dispatches finds Qt's application already cleared. Exits 0 when none runs, 1 when one
// does (named on the standard output), 2 when the request never reached the server.
#include "platform/backend_client/common/NetworkTransport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using brisq::backend::HttpRequest;
using brisq::backend::HttpResponse;
using brisq::backend::NetworkTransport;

QCoro::Task<void> sendHeld(std::shared_ptr<NetworkTransport> transport, HttpRequest request)
{
    [[maybe_unused]] const HttpResponse response = co_await transport->send(std::move(request));
}

// The threads of this process that Qt named for a network access manager.
QStringList networkThreads()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll()).trimmed();
        if (name.startsWith(QStringLiteral("QNetworkAccess")))
            names << name;
    }
    return names;
}

// A joined thread can still be listed for a moment while it unwinds: one that runs on stays.
QStringList networkThreadsAfterAWhile()
{
    QStringList running = networkThreads();
    for (int wait = 0; wait < 100 && !running.isEmpty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running = networkThreads();
    }
    return running;
}

QStringList runningAsTheApplicationEnded;

// Added before the transport exists, so run after the routines of the transport's making: the
// application object still exists then, and no network thread may run any more.
void noteNetworkThreadsAsTheApplicationEnds()
{
    runningAsTheApplicationEnded = networkThreadsAfterAWhile();
}

} // namespace

int main(int argc, char **argv)
{
    {
        QCoreApplication application(argc, argv);
        qAddPostRoutine(&noteNetworkThreadsAsTheApplicationEnds);
        QTcpServer silent; // accepts and never answers
        if (!silent.listen(QHostAddress::LocalHost))
            return 2;
        HttpRequest request;
        request.method = "GET";
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/held").arg(silent.serverPort()));
        [[maybe_unused]] QCoro::Task<void> waiting =
            sendHeld(std::make_shared<NetworkTransport>(), request);
        const QDeadlineTimer limit(30000);
        while (!silent.hasPendingConnections() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!silent.hasPendingConnections())
            return 2;
    }
    const QStringList running = networkThreadsAfterAWhile();
    if (running.isEmpty() && runningAsTheApplicationEnded.isEmpty())
        return 0;
    std::printf("still running as the application object ended: %s; after it: %s\n",
                qPrintable(runningAsTheApplicationEnded.join(QStringLiteral(", "))),
                qPrintable(running.join(QStringLiteral(", "))));
    std::fflush(stdout);
    std::_Exit(1); // the thread would take the normal exit down
}
