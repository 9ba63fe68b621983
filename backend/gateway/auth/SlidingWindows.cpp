/*
 * Keeps, per key, a sorted list of event times and prunes it on each access. hasRoom, count and
 * secondsUntilRoom read the pruned list, and add and remove change it. sweep, run from add at most
 * once per window, drops keys whose newest event has aged out.
 */
#include "backend/gateway/auth/SlidingWindows.h"

#include <algorithm>

namespace brisq::server::auth {

// A negative limit becomes 0, which means no limit.
SlidingWindows::SlidingWindows(int limit, qint64 windowSeconds)
    : m_limit(qMax(0, limit))
    , m_window(windowSeconds)
{
}

QList<qint64> &SlidingWindows::recent(const QString &key, qint64 now)
{
    // operator[] creates an empty entry, so hasRoom and count first check that the key exists, and
    // a plain query adds no key.
    QList<qint64> &events = m_events[key];
    events.removeIf([&](qint64 t) { return t <= now - m_window; });
    return events;
}

bool SlidingWindows::hasRoom(const QString &key, qint64 now)
{
    if (m_limit == 0)
        return true;
    const auto found = m_events.find(key);
    if (found == m_events.end())
        return true;
    return recent(key, now).size() < m_limit;
}

qsizetype SlidingWindows::count(const QString &key, qint64 now)
{
    if (!m_events.contains(key))
        return 0;
    return recent(key, now).size();
}

void SlidingWindows::add(const QString &key, qint64 now)
{
    if (m_limit == 0)
        return;
    sweep(now);
    QList<qint64> &events = recent(key, now);
    // upper_bound keeps the list sorted even if `now` goes backwards between calls, which
    // secondsUntilRoom relies on.
    events.insert(std::upper_bound(events.begin(), events.end(), now), now);
}

void SlidingWindows::remove(const QString &key, qint64 time)
{
    const auto found = m_events.find(key);
    if (found == m_events.end())
        return;
    found->removeOne(time);
    if (found->isEmpty())
        m_events.erase(found);
}

void SlidingWindows::clear(const QString &key)
{
    m_events.remove(key);
}

qint64 SlidingWindows::secondsUntilRoom(const QString &key, qint64 now)
{
    if (hasRoom(key, now))
        return 0;
    const QList<qint64> &events = recent(key, now);
    // The event whose ageing out leaves room for one more.
    const qint64 freeing = events.at(events.size() - m_limit);
    // At least 1, so a full key never reports 0, even within the same second.
    return qMax<qint64>(1, freeing + m_window - now);
}

void SlidingWindows::sweep(qint64 now)
{
    // m_lastSweep starts at 0, so the first add with a `now` of at least one window sweeps.
    if (now - m_lastSweep < m_window)
        return;
    m_lastSweep = now;
    m_events.removeIf([&](const QHash<QString, QList<qint64>>::iterator &entry) {
        // The list is sorted, so last() is the newest event; if even that has aged out, the key
        // holds nothing recent.
        return entry->isEmpty() || entry->last() <= now - m_window;
    });
}

} // namespace brisq::server::auth
