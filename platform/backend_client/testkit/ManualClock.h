#pragma once

#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Deferred.h"

#include <QList>
#include <QObject>

namespace brisq::backend::testkit {

// A clock whose time moves only when told, or by itself from one pending wait to the next.
// With auto-advance on (the default), a wait is released from the event loop by moving the
// time to the earliest pending deadline, so code that waits runs to its end without real
// sleeping and the test reads how long it waited. With it off, advance() moves time.
//
//   ManualClock clock;
//   Clock::setInstance(&clock);
//   ... run code that waits 600 ms then 1,200 ms ...
//   EXPECT_EQ(clock.waits(), (QList<qint64>{600, 1200}));
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2025, 1, 6), QTime(9, 0), Qt::UTC),
                         bool autoAdvance = true);

    QDateTime now() const override { return m_now; }
    QCoro::Task<void> sleep(std::chrono::milliseconds duration) override;

    // Moves time forward and releases every wait whose deadline has come, in deadline order.
    void advance(std::chrono::milliseconds by);
    void setNow(const QDateTime &now) { m_now = now.toUTC(); }

    // The durations of every wait started, in order.
    const QList<qint64> &waits() const { return m_waits; }
    qint64 pendingWaits() const { return m_pending.size(); }

private:
    struct Waiter {
        QDateTime deadline;
        Deferred<void> done;
    };
    void releaseDue();
    void stepToNextDeadline();

    QObject m_context; // owns the auto-advance timers, so none outlives the clock
    QDateTime m_now;
    bool m_autoAdvance;
    QList<Waiter> m_pending;
    QList<qint64> m_waits;
};

} // namespace brisq::backend::testkit
