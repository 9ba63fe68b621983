#pragma once

#include <QVariant>

#include <coroutine>
#include <memory>

namespace brisq::ui {

struct ResultSlotState {
    bool done = false;
    QVariant value;
    std::coroutine_handle<> waiter;
};

// A one-shot result that one coroutine can await: a route's or a layer's result. The first
// complete() wins; later calls are ignored. The waiting coroutine resumes from the event loop,
// never inside complete(), so whoever closes a route or a layer finishes its own work first.
// Copies share the same result.
class ResultSlot {
public:
    ResultSlot();

    void complete(const QVariant &value);
    bool isCompleted() const { return m_state->done; }
    QVariant value() const { return m_state->value; }

    struct Awaiter {
        std::shared_ptr<ResultSlotState> state;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle) noexcept;
        QVariant await_resume() const;
    };
    Awaiter operator co_await() const { return Awaiter{m_state}; }

private:
    std::shared_ptr<ResultSlotState> m_state;
};

} // namespace brisq::ui
