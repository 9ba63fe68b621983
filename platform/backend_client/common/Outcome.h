#pragma once

// A task's result as a value: what it returned, or the failure it threw. A coroutine cannot
// co_await inside a catch block, so instead of catching around an await it awaits the
// outcome and branches on ok() (docs/coroutines.md).
//
//   const Outcome<QVariantList> rows = co_await outcomeOf(query.execute());
//   if (!rows.ok()) {
//       logError(QStringLiteral("Agenda.load"), rows.error());
//       co_return;
//   }
//   show(rows.value());
#include "platform/backend_client/common/BackendError.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace brisq::backend {

namespace detail {

// The failure as E when it is one, else null; the object lives as long as the pointer to it
// (libstdc++ rethrows the stored exception itself, never a copy).
template <typename E> const E *failureAs(const std::exception_ptr &failure)
{
    if (!failure)
        return nullptr;
    try {
        std::rethrow_exception(failure);
    } catch (const E &error) {
        return &error;
    } catch (...) {
        return nullptr;
    }
}

} // namespace detail

// What every outcome has: the failure, if any.
class OutcomeFailure {
public:
    bool ok() const { return !m_failure; }
    // The failure; null when ok().
    const std::exception_ptr &error() const { return m_failure; }
    // The failure's text (errorText); empty when ok().
    QString errorText() const { return backend::errorText(m_failure); }
    // The failure as E when it is one (or derives from it), else null. Valid while this
    // outcome lives.
    template <typename E> const E *errorAs() const { return detail::failureAs<E>(m_failure); }
    // Throws the failure again; only when !ok().
    [[noreturn]] void rethrow() const { std::rethrow_exception(m_failure); }

protected:
    OutcomeFailure() = default;
    explicit OutcomeFailure(std::exception_ptr failure)
        : m_failure(std::move(failure))
    {
    }

private:
    std::exception_ptr m_failure;
};

template <typename T> class Outcome : public OutcomeFailure {
public:
    explicit Outcome(T value)
        : m_value(std::move(value))
    {
    }
    explicit Outcome(std::exception_ptr failure)
        : OutcomeFailure(std::move(failure))
    {
    }

    // The value; only when ok().
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }

private:
    std::optional<T> m_value;
};

template <> class Outcome<void> : public OutcomeFailure {
public:
    Outcome() = default;
    explicit Outcome(std::exception_ptr failure)
        : OutcomeFailure(std::move(failure))
    {
    }
};

// Awaits the task and hands back its outcome; never throws. Whatever may throw must run
// inside the task: an argument that throws while the task is being made fails the caller.
template <typename T> QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return Outcome<void>();
        } else {
            T value = co_await std::move(task);
            co_return Outcome<T>(std::move(value));
        }
    } catch (...) {
        co_return Outcome<T>(std::current_exception());
    }
}

} // namespace brisq::backend
