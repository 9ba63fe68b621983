#pragma once

#include "backend/db/DbConnection.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

typedef struct pg_conn PGconn;

namespace brisq::backend::realtime {

// The one database session that LISTENs on "brisq_realtime", served by the event loop
// (a socket notifier, never a blocking wait). When the link drops it reconnects with a
// growing delay (up to 5 s) and says so, since announcements sent meanwhile are lost.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    explicit ChangeListener(DbConnectParams params, QObject *parent = nullptr);
    ~ChangeListener() override;

    void start();
    bool isListening() const;

    static constexpr const char *kChannel = "brisq_realtime";
    static constexpr const char *kApplicationName = "brisqueval-realtime";

Q_SIGNALS:
    void announced(const QByteArray &payload);
    // Listening again after a lost link: changes in between were not announced.
    void resumedAfterLoss();

private:
    void connectNow();
    void onReadable();
    void drop();

    DbConnectParams m_params;
    PGconn *m_conn = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
    int m_failures = 0;
    bool m_lost = false;
};

} // namespace brisq::backend::realtime
