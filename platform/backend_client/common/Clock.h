#pragma once

#include <QCoroTask>
#include <QDateTime>

#include <chrono>

namespace brisq::backend {

// The source of "now" and of waits. Product code asks the process-wide clock
// (Clock::instance()); tests install a manual one so that nothing really sleeps.
//
//   QDateTime now = Clock::instance().now();          // always UTC
//   co_await Clock::instance().sleep(std::chrono::milliseconds(600));
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    // Completes after the duration has passed on this clock. Never blocks the thread.
    virtual QCoro::Task<void> sleep(std::chrono::milliseconds duration) = 0;

    // The process-wide clock: the system clock unless a test installed another.
    static Clock &instance();
    // Does not take ownership; nullptr restores the system clock.
    static void setInstance(Clock *clock);
    static Clock &system();
};

} // namespace brisq::backend
