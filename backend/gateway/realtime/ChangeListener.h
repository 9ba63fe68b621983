#pragma once

#include "backend/db/DbConnection.h"

#include <QObject>
#include <QThread>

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

    static constexpr const char *kChannel = "brisq_realtime";
    static constexpr const char *kApplicationName = "brisqueval-realtime";

Q_SIGNALS:
    void announced(const QByteArray &payload);
    // Listening again after a lost link: changes in between were not announced.
    void resumedAfterLoss();

private:
    class Link;
    QThread m_thread;
    Link *m_link = nullptr;
};

} // namespace brisq::server::realtime
