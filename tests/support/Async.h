#pragma once

// Running coroutines from test bodies. Tests may spin a nested event loop; product code never
// does.
#include <QCoroTask>

#include <exception>
#include <optional>

namespace brisq::test {

namespace detail {
// QCoro::waitFor never leaves its loop when the task throws; catching inside the awaited
// coroutine lets the failure reach the test instead of hanging it.
template <typename T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr *failure)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<void> capture(QCoro::Task<void> task, std::exception_ptr *failure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
}
} // namespace detail

// Runs the task to completion on a nested event loop and returns its result, or rethrows
// its failure.
template <typename T> T await(QCoro::Task<T> &&task)
{
    std::exception_ptr failure;
    std::optional<T> result = QCoro::waitFor(detail::capture<T>(std::move(task), &failure));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

inline void await(QCoro::Task<void> &&task)
{
    std::exception_ptr failure;
    QCoro::waitFor(detail::capture(std::move(task), &failure));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace brisq::test
