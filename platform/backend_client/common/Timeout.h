#pragma once

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Deferred.h"

#include <QCoroTask>

#include <chrono>

namespace brisq::backend {

namespace detail {
template <typename T> QCoro::Task<void> settleFrom(QCoro::Task<T> task, Deferred<T> result)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            result.resolve();
        } else {
            result.resolve(co_await std::move(task));
        }
    } catch (...) {
        result.reject(std::current_exception());
    }
}

template <typename T>
QCoro::Task<void> expireAfter(Clock *clock, std::chrono::milliseconds limit, Deferred<T> result)
{
    co_await clock->sleep(limit);
    result.reject(std::make_exception_ptr(TimeoutError(limit)));
}
} // namespace detail

// Limits a running task to a duration on the clock: the result is the task's, or a
// TimeoutError when the limit runs out first. The task itself is not cancelled; its late
// result is dropped. The clock must outlive the limit.
//
//   int n = co_await withTimeout(countRows(), std::chrono::seconds(12), Clock::instance());
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit, Clock &clock)
{
    Deferred<T> result;
    // Both run detached; whichever settles first decides.
    detail::settleFrom<T>(std::move(task), result);
    if (!result.isSettled())
        detail::expireAfter<T>(&clock, limit, result);
    co_return co_await result.wait();
}

} // namespace brisq::backend
