/*
 * Keeps one LISTEN session on a thread of its own. The public listener builds a Link, moves it to
 * that thread and, once started, queues connectNow there. A successful connect watches the socket
 * and turns each readable event into announced signals. A failed connect or a failed read drops
 * the connection, and a single-shot timer calls connectNow again after a growing delay. A
 * semaphore shared by both sides is released at the first successful LISTEN, and
 * waitUntilListening waits on it. Both Link signals are forwarded unchanged as the listener's own.
 */
#include "backend/gateway/realtime/ChangeListener.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace brisq::server::realtime {

// The listening connection, on the listener's thread.
class ChangeListener::Link : public QObject {
    Q_OBJECT
public:
    Link(DbConnectParams params, std::shared_ptr<QSemaphore> firstListen)
        : m_params(std::move(params))
        , m_firstListen(std::move(firstListen))
    {
        // Every connection this link opens carries the listener's application name, whatever the
        // caller passed.
        m_params.applicationName = QString::fromLatin1(kApplicationName);
    }

    void connectNow()
    {
        // The retry timer is made on the first call and reused by every later drop(), which starts
        // it without checking, so it must exist before listen() can fail.
        if (!m_retry) {
            m_retry = new QTimer(this);
            m_retry->setSingleShot(true);
            connect(m_retry, &QTimer::timeout, this, &Link::connectNow);
        }
        if (const Expected<void, DbError> listening = listen(); !listening.ok()) {
            qWarning().noquote() << "realtime: cannot listen for changes:"
                                 << listening.error().message;
            drop();
            return;
        }
        m_failures = 0;
        // Only the first successful LISTEN releases the semaphore; dropping the pointer keeps
        // later reconnects from adding to its count.
        if (m_firstListen) {
            m_firstListen->release();
            m_firstListen.reset();
        }
        // A fresh notifier each time, since every reconnect opens a new socket with its own
        // descriptor.
        m_notifier =
            std::make_unique<QSocketNotifier>(m_db.socketDescriptor(), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &Link::onReadable);
        // m_lost starts true, so the first successful connect emits this signal too.
        if (m_lost) {
            m_lost = false;
            Q_EMIT resumedAfterLoss();
        }
    }

Q_SIGNALS:
    void announced(const QByteArray &payload);
    void resumedAfterLoss();

private:
    Expected<void, DbError> listen()
    {
        if (Expected<void, DbError> opened = m_db.open(m_params); !opened.ok())
            return opened;
        const DbResult listening = m_db.exec(QStringLiteral("listen ") + QLatin1String(kChannel));
        if (!listening.ok())
            return listening.error();
        return {};
    }

    void onReadable()
    {
        const Expected<QList<QByteArray>, DbError> payloads = m_db.takeNotifications();
        if (!payloads.ok()) {
            qWarning().noquote() << "realtime: the change listener lost its database link:"
                                 << payloads.error().message;
            drop();
            return;
        }
        // One readable event may bring several notifications; they are emitted in the order they
        // arrived.
        for (const QByteArray &payload : payloads.value())
            Q_EMIT announced(payload);
    }

    void drop()
    {
        // The notifier goes before the connection closes, so nothing keeps watching the old
        // descriptor.
        m_notifier.reset();
        m_db.close();
        m_lost = true;
        // The post-increment picks the delay from the failures so far: the first drop waits 100
        // ms, the second 500, and from the fifth on every retry waits 5000.
        static const int delays[] = {100, 500, 1000, 2000, 5000};
        m_retry->start(delays[qMin(m_failures++, 4)]);
    }

    DbConnectParams m_params;
    std::shared_ptr<QSemaphore> m_firstListen; // released once, at the first LISTEN
    DbConnection m_db;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer *m_retry = nullptr;
    int m_failures = 0;
    // Until the first LISTEN nothing was announced: channels joined before it (a start that
    // outran its wait) are told, as after a lost link.
    bool m_lost = true;
};

ChangeListener::ChangeListener(DbConnectParams params, QObject *parent)
    : QObject(parent)
    , m_link(new Link(std::move(params), m_firstListen))
{
    m_thread.setObjectName(QStringLiteral("realtime-listener"));
    m_link->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_link, &QObject::deleteLater);
    connect(m_link, &Link::announced, this, &ChangeListener::announced);
    connect(m_link, &Link::resumedAfterLoss, this, &ChangeListener::resumedAfterLoss);
}

ChangeListener::~ChangeListener()
{
    // A thread that never started has no event loop to run the deleteLater tied to finished, so
    // the link is deleted here; otherwise stopping the thread lets that deleteLater free it.
    if (!m_thread.isRunning()) {
        delete m_link;
        return;
    }
    m_thread.quit();
    m_thread.wait();
}

void ChangeListener::start()
{
    m_thread.start();
    // Queued so that connectNow runs on the listener's thread, where the link now lives, and not
    // on the caller's.
    QMetaObject::invokeMethod(m_link, &Link::connectNow, Qt::QueuedConnection);
}

bool ChangeListener::waitUntilListening(int timeoutMs)
{
    if (!m_firstListen->tryAcquire(1, timeoutMs))
        return false;
    // The link releases only once, so putting the permit back keeps the count at one for any later
    // caller.
    m_firstListen->release(); // later waits answer at once
    return true;
}

} // namespace brisq::server::realtime

#include "ChangeListener.moc"
