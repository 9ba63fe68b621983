#pragma once

// Running coroutines from test bodies. Tests may spin a nested event loop; product code never
// does.
#include "platform/backend_client/common/Outcome.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brisq::test {

// How long await() waits for one task: far beyond any task of the suite, and short of CTest's
// limit on a whole test, so a hang fails with its own message.
inline constexpr std::chrono::seconds kAwaitLimit{60};

// A task that did not finish within its limit.
class AwaitTimedOut : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
template <typename T> struct Awaiting {
    QEventLoop loop;
    std::optional<backend::Outcome<T>> outcome;
};

// Owns its share of the state, so a task that finishes after its test gave up writes into
// nothing that is gone.
template <typename T>
QCoro::Task<void> settleInto(QCoro::Task<T> task, std::shared_ptr<Awaiting<T>> awaiting)
{
    backend::Outcome<T> outcome = co_await backend::outcomeOf(std::move(task));
    awaiting->outcome = std::move(outcome);
    awaiting->loop.quit();
}
} // namespace detail

// Runs the task to completion on a nested event loop and returns its result, or rethrows
// its failure. A task still running after `limit` fails the test with AwaitTimedOut (the
// task is left running).
template <typename T> T await(QCoro::Task<T> &&task, std::chrono::milliseconds limit = kAwaitLimit)
{
    const auto awaiting = std::make_shared<detail::Awaiting<T>>();
    [[maybe_unused]] QCoro::Task<void> settling = detail::settleInto<T>(std::move(task), awaiting);
    if (!awaiting->outcome) {
        QTimer::singleShot(limit, &awaiting->loop, &QEventLoop::quit);
        awaiting->loop.exec();
    }
    if (!awaiting->outcome) {
        const std::string message = "test::await: the task did not finish within " +
                                    std::to_string(limit.count()) + " ms";
        // Also on the output, in case the test catches the exception.
        std::fprintf(stderr, "%s\n", message.c_str());
        throw AwaitTimedOut(message);
    }
    if (!awaiting->outcome->ok())
        awaiting->outcome->rethrow();
    if constexpr (!std::is_void_v<T>)
        return std::move(*awaiting->outcome).value();
}

} // namespace brisq::test
