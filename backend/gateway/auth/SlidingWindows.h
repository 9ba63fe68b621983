#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace brisq::server::auth {

// Events counted per key over a sliding window of time: a key has room while fewer than
// `limit` of its events are younger than the window. A limit of 0 means no limit (nothing is
// kept). Keys with no recent event are dropped from time to time, so memory follows the
// recent traffic. Not thread-safe: the owner locks.
class SlidingWindows {
public:
    SlidingWindows(int limit, qint64 windowSeconds);

    bool hasRoom(const QString &key, qint64 now);
    // The key's events in the window (0 when the limit is 0: nothing is kept).
    qsizetype count(const QString &key, qint64 now);
    void add(const QString &key, qint64 now);
    // Takes back one event recorded at `time` (an attempt withdrawn).
    void remove(const QString &key, qint64 time);
    void clear(const QString &key);
    // Seconds until the key has room again; 0 when it has.
    qint64 secondsUntilRoom(const QString &key, qint64 now);

private:
    // The key's events still in the window, oldest first.
    QList<qint64> &recent(const QString &key, qint64 now);
    void sweep(qint64 now);

    int m_limit;
    qint64 m_window;
    QHash<QString, QList<qint64>> m_events;
    qint64 m_lastSweep = 0;
};

} // namespace brisq::server::auth
