#include "platform/backend_client/testkit/ManualClock.h"

#include <QTimer>

#include <algorithm>

namespace brisq::backend::testkit {

ManualClock::ManualClock(QDateTime start, bool autoAdvance)
    : m_now(start.toUTC())
    , m_autoAdvance(autoAdvance)
{
}

QCoro::Task<void> ManualClock::sleep(std::chrono::milliseconds duration)
{
    m_waits.append(duration.count());
    Waiter w{m_now.addMSecs(duration.count()), {}};
    Deferred<void> done = w.done;
    m_pending.append(std::move(w));
    if (m_autoAdvance)
        QTimer::singleShot(0, &m_context, [this] { stepToNextDeadline(); });
    co_await done.wait();
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    m_now = m_now.addMSecs(by.count());
    releaseDue();
}

void ManualClock::stepToNextDeadline()
{
    if (m_pending.isEmpty())
        return;
    const auto earliest =
        std::min_element(m_pending.cbegin(), m_pending.cend(),
                         [](const Waiter &a, const Waiter &b) { return a.deadline < b.deadline; });
    if (earliest->deadline > m_now)
        m_now = earliest->deadline;
    releaseDue();
}

void ManualClock::releaseDue()
{
    std::stable_sort(m_pending.begin(), m_pending.end(),
                     [](const Waiter &a, const Waiter &b) { return a.deadline < b.deadline; });
    QList<Deferred<void>> due;
    while (!m_pending.isEmpty() && m_pending.first().deadline <= m_now)
        due.append(m_pending.takeFirst().done);
    for (Deferred<void> &d : due)
        d.resolve();
}

} // namespace brisq::backend::testkit
