#include "platform/ui/ResultSlot.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace brisq::ui {

ResultSlot::ResultSlot()
    : m_state(std::make_shared<ResultSlotState>())
{
}

void ResultSlot::complete(const QVariant &value)
{
    if (m_state->done)
        return;
    m_state->done = true;
    m_state->value = value;
    if (auto waiter = std::exchange(m_state->waiter, {})) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter]() { waiter.resume(); }, Qt::QueuedConnection);
    }
}

bool ResultSlot::Awaiter::await_ready() const noexcept
{
    return state->done;
}

void ResultSlot::Awaiter::await_suspend(std::coroutine_handle<> handle) noexcept
{
    state->waiter = handle;
}

QVariant ResultSlot::Awaiter::await_resume() const
{
    return state->value;
}

} // namespace brisq::ui
