#include "backend/gateway/realtime/ChangeListener.h"

#include <QDebug>

#include <libpq-fe.h>

namespace brisq::backend::realtime {

namespace {

void ignoreNotice(void *, const char *) {}

} // namespace

ChangeListener::ChangeListener(DbConnectParams params, QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
{
    m_params.applicationName = QString::fromLatin1(kApplicationName);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ChangeListener::connectNow);
}

ChangeListener::~ChangeListener()
{
    m_notifier.reset();
    if (m_conn)
        PQfinish(m_conn);
}

void ChangeListener::start()
{
    connectNow();
}

bool ChangeListener::isListening() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void ChangeListener::connectNow()
{
    const QByteArray host = m_params.host.toUtf8();
    const QByteArray port = QByteArray::number(m_params.port);
    const QByteArray dbname = m_params.dbname.toUtf8();
    const QByteArray user = m_params.user.toUtf8();
    const QByteArray app = m_params.applicationName.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "application_name", "connect_timeout",
                          nullptr};
    const char *values[] = {host.isEmpty() ? nullptr : host.constData(),
                            port.constData(),
                            dbname.isEmpty() ? nullptr : dbname.constData(),
                            user.isEmpty() ? nullptr : user.constData(),
                            app.constData(),
                            "10",
                            nullptr};
    m_conn = PQconnectdbParams(keys, values, 0);
    bool ok = m_conn && PQstatus(m_conn) == CONNECTION_OK;
    if (ok) {
        PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
        PGresult *result = PQexec(m_conn, (QByteArrayLiteral("listen ") + kChannel).constData());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        // Notifications are read without blocking from here on.
        ok = ok && PQsetnonblocking(m_conn, 1) == 0;
    }
    if (!ok) {
        qWarning().noquote() << "realtime: cannot listen for changes:"
                             << (m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()
                                        : QStringLiteral("out of memory"));
        drop();
        return;
    }
    m_failures = 0;
    m_notifier = std::make_unique<QSocketNotifier>(PQsocket(m_conn), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ChangeListener::onReadable);
    if (m_lost) {
        m_lost = false;
        Q_EMIT resumedAfterLoss();
    }
}

void ChangeListener::onReadable()
{
    if (!m_conn)
        return;
    if (PQconsumeInput(m_conn) == 0 || PQstatus(m_conn) != CONNECTION_OK) {
        qWarning().noquote() << "realtime: the change listener lost its database link:"
                             << QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        drop();
        return;
    }
    while (PGnotify *notify = PQnotifies(m_conn)) {
        const QByteArray payload(notify->extra);
        PQfreemem(notify);
        Q_EMIT announced(payload);
        if (!m_conn) // a receiver stopped us
            return;
    }
}

void ChangeListener::drop()
{
    m_notifier.reset();
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_lost = true;
    static const int delays[] = {100, 500, 1000, 2000, 5000};
    m_retry.start(delays[qMin(m_failures++, 4)]);
}

} // namespace brisq::backend::realtime
