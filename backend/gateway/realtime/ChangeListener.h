#pragma once

#include "backend/db/DbConnection.h"

#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace brisq::server::realtime {

// The one database session that LISTENs on "brisq_realtime". It lives on a thread of its
// own, so connecting (a blocking call) never holds up the event loop; its signals arrive on
// the thread that made the listener, in the order of the announcements. When the link drops
// it reconnects with a growing delay (up to 5 s) and says so, since announcements sent
// meanwhile are lost.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    explicit ChangeListener(DbConnectParams params, QObject *parent = nullptr);
    ~ChangeListener() override;

    void start();
    // Blocks until the first LISTEN is in place or `timeoutMs` passed; whether it is. A change
    // written before it would never be announced, so the gateway says it is ready only after.
    bool waitUntilListening(int timeoutMs);

    static constexpr const char *kChannel = "brisq_realtime";
    static constexpr const char *kApplicationName = "brisqueval-realtime";

Q_SIGNALS:
    void announced(const QByteArray &payload);
    // Listening again after a lost link: changes in between were not announced.
    void resumedAfterLoss();

private:
    class Link;
    QThread m_thread;
    std::shared_ptr<QSemaphore> m_firstListen = std::make_shared<QSemaphore>();
    Link *m_link = nullptr;
};

} // namespace brisq::server::realtime
