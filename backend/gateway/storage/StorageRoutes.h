#pragma once

#include "backend/gateway/server/DbWorkers.h"
#include "backend/gateway/server/HttpServer.h"
#include "backend/gateway/server/WorkerThreads.h"
#include "backend/gateway/storage/StorageService.h"

#include <QObject>

#include <memory>

namespace brisq::server::storage {

// Serves /storage/v1/object/... as the hosted storage service speaks it:
//
//   POST   object/{bucket}/{name}                upload (x-upsert: true replaces)
//   PUT    object/{bucket}/{name}                replace an existing object
//   DELETE object/{bucket}   {"prefixes": [...]} remove several; DELETE object/{bucket}/{name}
//   GET    object/{bucket}/{name}, object/authenticated/{bucket}/{name}   download as the caller
//   GET    object/public/{bucket}/{name}         public buckets, no key needed
//   POST   object/sign/{bucket}/{name}           {"expiresIn": s} → {"signedURL": ...}
//   GET    object/sign/{bucket}/{name}?token=... signed link, no key needed
//
// Keys and tokens are checked as for the other services; the work runs on a database worker.
class StorageRoutes {
public:
    StorageRoutes(DbWorkers &workers, QByteArray jwtSecret, QString storageRoot);
    void handle(const QHttpServerRequest &request, const PendingReplyPtr &reply) const;
    // An upload is refused from its head when its key, token or object path is, then when the
    // database refuses it (StorageService::admitUpload: bucket, size, type, the caller's right
    // to write it), before any of its body is kept; its body goes to a file as it arrives,
    // never whole in memory, up to the bucket's limit. Other requests keep the server's body
    // limit.
    HeadPolicy headPolicy() const;

    // The largest upload the route reads (buckets may set lower limits).
    static constexpr qsizetype kMaxUploadBytes = 50 * 1024 * 1024;

private:
    // Reads a multipart upload's form on m_forms, then stores its file on a database worker.
    void uploadForm(const UploadInput &input, const CallerScope &caller,
                    const PendingReplyPtr &reply) const;

    DbWorkers &m_workers;
    QByteArray m_jwtSecret;
    std::shared_ptr<const StorageService> m_service;
    // Where m_forms hands a read form back, on the server's thread; it outlives their jobs.
    std::unique_ptr<QObject> m_home;
    // Forms are read off the database workers, whose time every request shares.
    std::unique_ptr<WorkerThreads> m_forms;
};

} // namespace brisq::server::storage
