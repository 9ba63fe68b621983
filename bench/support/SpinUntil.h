#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace brisq::bench {

// Runs the event loop without sleeping until `done` holds (true) or `limitMs` pass (false), so
// a measured wait ends as soon as the event that settles it has been handled.
inline bool waitUntil(const std::function<bool()> &done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace brisq::bench
