#include "platform/backend_client/testkit/StubTransport.h"

#include <QStringList>

#include <stdexcept>

namespace brisq::backend::testkit {

namespace {
QCoro::Task<HttpResponse> ready(HttpResponse response)
{
    co_return response;
}
} // namespace

void StubTransport::on(QByteArray method, QString path, HttpResponse response)
{
    on(std::move(method), std::move(path), [response](const HttpRequest &) { return response; });
}

void StubTransport::on(QByteArray method, QString path, Handler handler)
{
    onAsync(std::move(method), std::move(path),
            [handler](const HttpRequest &request) { return ready(handler(request)); });
}

void StubTransport::onAsync(QByteArray method, QString path, AsyncHandler handler)
{
    m_stubs.append({std::move(method), std::move(path), std::move(handler)});
}

HttpResponse StubTransport::json(int status, const QByteArray &body)
{
    HttpResponse r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    r.body = body;
    return r;
}

QList<HttpRequest> StubTransport::requestsTo(const QString &path) const
{
    QList<HttpRequest> out;
    for (const HttpRequest &r : m_requests) {
        if (r.url.path() == path)
            out.append(r);
    }
    return out;
}

QCoro::Task<HttpResponse> StubTransport::send(HttpRequest request)
{
    m_requests.append(request);
    for (auto it = m_stubs.crbegin(); it != m_stubs.crend(); ++it) {
        if (it->method == request.method && it->path == request.url.path()) {
            const AsyncHandler handler = it->handler;
            co_return co_await handler(std::move(request));
        }
    }
    QStringList known;
    for (const Stub &s : m_stubs)
        known << QString::fromLatin1(s.method) + QLatin1Char(' ') + s.path;
    const QString message =
        QStringLiteral("StubTransport: no stub for %1 %2; stubs: %3")
            .arg(QString::fromLatin1(request.method), request.url.toString(),
                 known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", ")));
    qCritical("%s", qPrintable(message));
    throw std::logic_error(message.toStdString());
}

} // namespace brisq::backend::testkit
