#include "platform/backend_client/common/NetworkTransport.h"

#include "platform/backend_client/common/BackendError.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QTimer>

#include <memory>
#include <utility>

namespace brisq::backend {

namespace {

// The managers made for the application, deleted by its post routine (see the header).
struct ApplicationManagers {
    QList<QPointer<QNetworkAccessManager>> live;
    bool routineAdded = false; // Qt drops a post routine once it ran
};

ApplicationManagers &applicationManagers()
{
    static ApplicationManagers managers;
    return managers;
}

void deleteApplicationManagers()
{
    ApplicationManagers &managers = applicationManagers();
    managers.routineAdded = false;
    const QList<QPointer<QNetworkAccessManager>> live = std::exchange(managers.live, {});
    for (const QPointer<QNetworkAccessManager> &manager : live)
        delete manager.data();
}

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Network-level failures carry texts a reader (and the transient classification) can act on.
QString networkFailureText(const QNetworkReply &reply, const QUrl &url)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused by %1").arg(url.authority());
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Connection closed before the full reply from %1")
            .arg(url.authority());
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Failed host lookup: %1").arg(url.host());
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Connection to %1 timed out").arg(url.authority());
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("Network is unreachable: %1").arg(reply.errorString());
    default:
        return QStringLiteral("Connection failed: %1").arg(reply.errorString());
    }
}

bool isNetworkLevel(QNetworkReply::NetworkError error)
{
    // Qt numbers connection and proxy failures below 200; content, protocol and server
    // errors above stand for HTTP statuses, which the callers read from the reply itself.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

QNetworkAccessManager *newApplicationNetworkManager()
{
    auto *manager = new QNetworkAccessManager(QCoreApplication::instance());
    ApplicationManagers &managers = applicationManagers();
    managers.live.removeIf([](const QPointer<QNetworkAccessManager> &m) { return m.isNull(); });
    managers.live.append(manager);
    if (!managers.routineAdded) {
        qAddPostRoutine(&deleteApplicationManagers);
        managers.routineAdded = true;
    }
    return manager;
}

NetworkTransport::NetworkTransport()
    : m_manager(newApplicationNetworkManager())
{
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

NetworkTransport::~NetworkTransport()
{
    delete m_manager.data();
}

QCoro::Task<HttpResponse> NetworkTransport::send(HttpRequest request)
{
    if (!m_manager)
        throw NetworkError(QStringLiteral("The application is closing: nothing is sent"));
    QNetworkRequest req(request.url);
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        request.body.isEmpty() && request.method != "POST" && request.method != "PATCH"
            ? m_manager->sendCustomRequest(req, request.method)
            : m_manager->sendCustomRequest(req, request.method, request.body));

    bool timedOut = false;
    QTimer limit;
    if (request.timeout.count() > 0) {
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
            timedOut = true;
            r->abort();
        });
        limit.start(request.timeout);
    }

    co_await reply.get();
    limit.stop();

    if (timedOut)
        throw TimeoutError(request.timeout);
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isNetworkLevel(error) || !status.isValid())
        throw NetworkError(networkFailureText(*reply, request.url));

    HttpResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}

} // namespace brisq::backend
