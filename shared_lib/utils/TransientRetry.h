#pragma once

#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/common/Timeout.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace brisq {

// Whether a failure is short network trouble worth another try: a time-out, a network
// failure of the backend client, or a text (lower-cased) holding a network marker
// ("socketexception", "connection reset", "timed out", "fetch"...) or one of the statuses
// 500/502/503/504 together with "gateway", "unavailable", "server" or "timeout".
bool isTransientNetworkError(const std::exception &error);
bool isTransientNetworkError(const std::exception_ptr &error);
bool isTransientNetworkErrorText(const QString &text);

// Runs `action` up to three times: after a transient failure it waits 600 ms, then
// 1,200 ms (timers of the process clock, never a blocking sleep), and tries again. The last
// failure, or the first one that is not transient, reaches the caller unchanged. With
// attemptTimeout, each attempt is limited to it and fails with a TimeoutError (which is
// transient); the timed-out request itself is not cancelled. Nothing is logged here.
//
//   QVariantList rows = co_await retryTransient<QVariantList>(
//       [=] { return client.from("appointments").select().eq("pro_id", id).execute(); },
//       std::chrono::seconds(12));
namespace detail {
// One attempt; a coroutine, so that an action failing before it makes its task fails the
// attempt instead of the caller.
template <typename T>
QCoro::Task<T> attemptOnce(std::function<QCoro::Task<T>()> action,
                           std::optional<std::chrono::milliseconds> timeout)
{
    QCoro::Task<T> task = action();
    if (timeout)
        task = backend::withTimeout<T>(std::move(task), *timeout, backend::Clock::instance());
    co_return co_await std::move(task);
}
} // namespace detail

template <typename T>
QCoro::Task<T> retryTransient(std::function<QCoro::Task<T>()> action,
                              std::optional<std::chrono::milliseconds> attemptTimeout = {})
{
    constexpr int kAttempts = 3;
    for (int attempt = 0;; ++attempt) {
        backend::Outcome<T> outcome =
            co_await backend::outcomeOf(detail::attemptOnce<T>(action, attemptTimeout));
        if (outcome.ok()) {
            if constexpr (std::is_void_v<T>)
                co_return;
            else
                co_return std::move(outcome).value();
        }
        if (attempt == kAttempts - 1 || !isTransientNetworkError(outcome.error()))
            outcome.rethrow();
        co_await backend::Clock::instance().sleep(std::chrono::milliseconds(600 << attempt));
    }
}

} // namespace brisq
