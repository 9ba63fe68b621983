#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace brisq::backend {

namespace detail {
template <typename T> struct DeferredValue {
    std::optional<T> value;
};
template <> struct DeferredValue<void> {
};
} // namespace detail

// A result that is settled once and awaited by any number of coroutines: the building block
// for sharing one operation among several callers (one refresh in flight, one initialisation)
// and for racing an operation against a time limit. Copies share the same state. The first
// settle wins; later ones are ignored. Waiters are resumed in the order they started waiting.
//
//   Deferred<int> answer;
//   QCoro::Task<int> a = answer.wait(), b = answer.wait();
//   answer.resolve(42);            // both a and b complete with 42
template <typename T> class Deferred {
public:
    Deferred()
        : m_state(std::make_shared<State>())
    {
    }

    bool isSettled() const { return m_state->settled; }

    template <typename U = T>
    requires(!std::is_void_v<U>) void resolve(U value)
    {
        if (m_state->settled)
            return;
        m_state->value = std::move(value);
        settle();
    }

    template <typename U = T>
    requires std::is_void_v<U>
    void resolve()
    {
        if (m_state->settled)
            return;
        settle();
    }

    void reject(std::exception_ptr error)
    {
        if (m_state->settled)
            return;
        m_state->error = std::move(error);
        settle();
    }

    QCoro::Task<T> wait() const
    {
        const std::shared_ptr<State> state = m_state;
        // Named: GCC 12 destroys a temporary awaiter twice, releasing the state early
        // (docs/coroutines.md).
        Awaiter awaiter{state};
        co_await awaiter;
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>)
            co_return *state->value;
    }

private:
    struct State : detail::DeferredValue<T> {
        bool settled = false;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->settled; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        void await_resume() const noexcept {}
    };

    void settle()
    {
        const std::shared_ptr<State> keep = m_state;
        keep->settled = true;
        const std::vector<std::coroutine_handle<>> waiters = std::move(keep->waiters);
        keep->waiters.clear();
        for (auto h : waiters)
            h.resume();
    }

    std::shared_ptr<State> m_state;
};

} // namespace brisq::backend
