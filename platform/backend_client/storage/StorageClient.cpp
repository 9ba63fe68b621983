#include "platform/backend_client/storage/StorageClient.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/ErrorReply.h"
#include "platform/backend_client/common/Json.h"

namespace brisq::backend {

namespace {
QCoro::Task<HttpResponse> sendChecked(ServiceContext context, HttpRequest request)
{
    HttpResponse response = co_await context.transport->send(std::move(request));
    if (!response.isSuccess())
        throw ErrorReply::from(response).toError<StorageError>(response.status);
    co_return response;
}
} // namespace

StorageBucket::StorageBucket(ServiceContext context, QString bucket)
    : m_context(std::move(context))
    , m_bucket(std::move(bucket))
{
}

QString StorageBucket::objectPath(const QString &prefix, const QString &path) const
{
    QString p = path;
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return prefix + m_bucket + QLatin1Char('/') + p;
}

QCoro::Task<QString> StorageBucket::upload(QString path, QByteArray data, FileOptions options) const
{
    const ServiceContext context = m_context;
    const QString objectUrlPath = objectPath(QStringLiteral("/object/"), path);
    HttpRequest request = co_await context.request("POST", objectUrlPath);
    request.setHeader("Content-Type", options.contentType.toUtf8());
    request.setHeader("cache-control", "max-age=" + options.cacheControl.toUtf8());
    request.setHeader("x-upsert", options.upsert ? "true" : "false");
    request.body = std::move(data);
    const HttpResponse response = co_await sendChecked(context, std::move(request));
    const QVariant reply = json::parse(response.body, QStringLiteral("upload"));
    const QString key = reply.toMap().value(QStringLiteral("Key")).toString();
    co_return key.isEmpty() ? objectUrlPath.mid(QStringLiteral("/object/").size()) : key;
}

QString StorageBucket::getPublicUrl(const QString &path) const
{
    return m_context.url(objectPath(QStringLiteral("/object/public/"), path))
        .toString(QUrl::FullyEncoded);
}

QCoro::Task<QString> StorageBucket::createSignedUrl(QString path, qint64 expiresInSeconds) const
{
    const ServiceContext context = m_context;
    HttpRequest request =
        co_await context.request("POST", objectPath(QStringLiteral("/object/sign/"), path));
    request.setHeader("Content-Type", "application/json");
    request.body = json::serialize(QVariantMap{{QStringLiteral("expiresIn"), expiresInSeconds}});
    const HttpResponse response = co_await sendChecked(context, std::move(request));
    const QVariantMap reply = json::parseObject(response.body, QStringLiteral("signed link"));
    const QString signedPath = reply.value(QStringLiteral("signedURL")).toString();
    if (signedPath.isEmpty())
        throw ProtocolError(QStringLiteral("Malformed reply for a signed link: no signedURL"));
    // The service answers with a path relative to the storage address.
    QUrl base = context.baseUrl;
    const QUrl relative(signedPath.startsWith(QLatin1Char('/')) ? signedPath.mid(1) : signedPath);
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    co_return base.resolved(relative).toString(QUrl::FullyEncoded);
}

QCoro::Task<void> StorageBucket::remove(QStringList paths) const
{
    const ServiceContext context = m_context;
    HttpRequest request = co_await context.request("DELETE", QStringLiteral("/object/") + m_bucket);
    request.setHeader("Content-Type", "application/json");
    request.body = json::serialize(QVariantMap{{QStringLiteral("prefixes"), paths}});
    co_await sendChecked(context, std::move(request));
}

StorageClient::StorageClient(ServiceContext context)
    : m_context(std::move(context))
{
}

StorageBucket StorageClient::from(const QString &bucket) const
{
    return StorageBucket(m_context, bucket);
}

} // namespace brisq::backend
