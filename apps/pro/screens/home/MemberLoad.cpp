/*
 * Reads the signed-in member through a pluggable reader and retries after each failure until a
 * read succeeds. start launches the run coroutine once. run loops: a successful read emits loaded
 * or noUser and ends, and a failed one is logged, counted and followed by a sleep of retryDelay. A
 * QPointer ends the loop if the object is destroyed while it waits.
 */
#include "apps/pro/screens/home/MemberLoad.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

#include <algorithm>

namespace brisq::app {

namespace {

QCoro::Task<std::optional<shared::ProMember>> readOnProcessClient()
{
    return shared::fetchMember();
}

} // namespace

// An empty reader falls back to shared::fetchMember.
MemberLoad::MemberLoad(QObject *parent, Reader reader)
    : QObject(parent)
    , m_reader(reader ? std::move(reader) : Reader(&readOnProcessClient))
{
}

// Grows by 5 s per failure within 5–60 s: 1 failure waits 5 s, 3 wait 15 s, 13 would be 65 s and
// wait 60 s. 0 also gives 5 s.
std::chrono::milliseconds MemberLoad::retryDelay(int failures)
{
    using std::chrono::seconds;
    return std::clamp<std::chrono::milliseconds>(seconds(5) * failures, seconds(5), seconds(60));
}

void MemberLoad::start()
{
    // Prevents a second concurrent loop while one is reading or waiting.
    if (m_running)
        return;
    m_running = true;
    // The task is not awaited; the coroutine carries on by itself while the object lives.
    [[maybe_unused]] QCoro::Task<void> running = run();
}

QCoro::Task<void> MemberLoad::run()
{
    // Every await may outlive the object, so each resumption checks self before touching members.
    QPointer<MemberLoad> self(this);
    for (;;) {
        const backend::Outcome<std::optional<shared::ProMember>> read =
            co_await backend::outcomeOf(m_reader());
        if (!self)
            co_return;
        if (read.ok()) {
            m_failures = 0;
            // Cleared only on success, so start after a completed read starts a new one.
            m_running = false;
            if (read.value())
                Q_EMIT loaded(*read.value());
            else
                Q_EMIT noUser();
            co_return;
        }
        logError(QStringLiteral("BottomNav.initNotifCollection"), read.error());
        ++m_failures;
        co_await Clock::instance().sleep(retryDelay(m_failures));
        if (!self)
            co_return;
    }
}

} // namespace brisq::app
