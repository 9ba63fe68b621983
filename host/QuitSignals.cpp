#include "host/QuitSignals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace brisq::host {

namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGINT, SIGHUP};

// [0] written by the handler, [1] read on the event loop.
int wakeUp[2] = {-1, -1};

void onQuitSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full socket already holds a wake-up: losing this one loses nothing.
    [[maybe_unused]] const auto written = ::send(wakeUp[0], &byte, 1, MSG_DONTWAIT);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    if (wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0) {
        qWarning("host: cannot watch the quit signals; they end the program at once");
        return;
    }
    m_notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::quitInOrder);
    setHandler(onQuitSignal);
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    setHandler(SIG_DFL);
    delete m_notifier;
    ::close(wakeUp[0]);
    ::close(wakeUp[1]);
    wakeUp[0] = wakeUp[1] = -1;
}

void QuitSignals::quitInOrder()
{
    char bytes[16];
    [[maybe_unused]] const auto drained = ::recv(wakeUp[1], bytes, sizeof bytes, MSG_DONTWAIT);
    // Closing the windows runs their own close handling (the window frame is saved); the
    // event loop then ends even if a window refused to close, as the session is going away.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace brisq::host
