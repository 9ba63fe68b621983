#pragma once

#include "platform/backend_client/common/ServiceContext.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>

#include <chrono>

namespace brisq::backend {

struct FileOptions {
    QString contentType = QStringLiteral("application/octet-stream");
    QString cacheControl = QStringLiteral("3600"); // seconds, sent as max-age
    bool upsert = false;                           // overwrite an existing object
};

// One bucket of the object storage. Paths are relative to the bucket ("<uid>/a.png").
//
//   StorageBucket photos = storage.from("professional_photos");
//   const FileOptions options{"image/png", "3600", true};   // named: docs/coroutines.md
//   co_await photos.upload(path, bytes, options);
//   QString link = photos.getPublicUrl(path);
//   QString signed = co_await storage.from("appointment_media").createSignedUrl(path, 3600);
//   co_await storage.from("gallery").remove(QStringList(path));
class StorageBucket {
public:
    StorageBucket(ServiceContext context, QString bucket);

    // Returns the object's key ("bucket/path").
    QCoro::Task<QString> upload(QString path, QByteArray data, FileOptions options = {}) const;
    QString getPublicUrl(const QString &path) const;
    QCoro::Task<QString> createSignedUrl(QString path, qint64 expiresInSeconds) const;
    QCoro::Task<void> remove(QStringList paths) const;

private:
    QString objectPath(const QString &prefix, const QString &path) const;

    ServiceContext m_context;
    QString m_bucket;
};

class StorageClient {
public:
    explicit StorageClient(ServiceContext context); // baseUrl: http://host/storage/v1
    StorageBucket from(const QString &bucket) const;

private:
    ServiceContext m_context;
};

} // namespace brisq::backend
