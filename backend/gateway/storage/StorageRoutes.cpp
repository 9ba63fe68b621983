/*
 * Routes each request under /storage/v1/object/ to a StorageService call that runs on a database
 * worker. The caller's key or token is checked first, except for public downloads and signed-link
 * downloads. The first path segment (public/, sign/, list/, info/ or authenticated/) and the
 * method together choose the call. A key that parseObjectKey rejects is answered before any
 * database work starts. Uploads are also judged from their head alone through headPolicy: a head
 * check can refuse them, a trial write can admit them, and their bodies are spooled to disk.
 * Multipart forms are parsed on their own thread pool, and the result is handed back to the
 * server's thread before the database write.
 */
#include "backend/gateway/storage/StorageRoutes.h"

#include "backend/gateway/server/ApiAuth.h"
#include "backend/gateway/storage/MultipartUpload.h"
#include "backend/gateway/storage/StorageError.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QUrlQuery>

namespace brisq::server::storage {

namespace {

using Method = QHttpServerRequest::Method;
using Work = std::function<HttpReply(const StorageService &, DbConnection &)>;

// Every route and every upload check strips this prefix first. Paths are compared while still
// percent-encoded.
const QByteArray kObjectPrefix = QByteArrayLiteral("/storage/v1/object/");
// Threads reading upload forms: the disk is their limit, and the database never waits on them.
constexpr int kFormReaders = 2;

HttpReply callerRefusal(CallerFailure failure)
{
    // Refusals that apiKeyRefusal decides come first. Every other failure is a token problem and
    // gets 401 InvalidJWT, with only an expired token given its own message.
    if (std::optional<HttpReply> refused = apiKeyRefusal(failure))
        return *refused;
    switch (failure) {
    case CallerFailure::ExpiredToken:
        return storageError(401, QStringLiteral("InvalidJWT"), QStringLiteral("jwt expired"));
    default:
        return storageError(401, QStringLiteral("InvalidJWT"), QStringLiteral("invalid signature"));
    }
}

HttpReply methodNotAllowed()
{
    return storageError(405, QStringLiteral("MethodNotAllowed"),
                        QStringLiteral("This method is not allowed on this path"));
}

HttpReply routeNotFound()
{
    return storageError(404, QStringLiteral("not_found"), QStringLiteral("Route not found"));
}

// Strips `prefix` from `rest` in place and reports whether it was there. On false, `rest` is left
// untouched, so callers can try one prefix after another.
bool takePrefix(QByteArray &rest, const char *prefix)
{
    if (!rest.startsWith(prefix))
        return false;
    rest.remove(0, qsizetype(qstrlen(prefix)));
    return true;
}

// The object path (encoded) of an upload: POST or PUT to object/{bucket}/{name}.
std::optional<QByteArray> uploadPath(const QByteArray &method, const QByteArray &encodedPath)
{
    QByteArray rest = encodedPath;
    // Only POST and PUT under the object prefix count as uploads, and never when the first segment
    // is a route word. For example, POST object/sign/b/x signs a link, so it is not an upload and
    // keeps the ordinary body handling.
    if ((method != "POST" && method != "PUT") || !takePrefix(rest, kObjectPrefix.constData()) ||
        rest.startsWith("public/") || rest.startsWith("sign/") || rest.startsWith("authenticated/") ||
        rest.startsWith("list/") || rest.startsWith("info/"))
        return std::nullopt;
    return rest;
}

std::optional<QByteArray> uploadPath(const RequestHead &head)
{
    // The target is parsed as a URL so that only its encoded path is checked and the query string
    // is ignored.
    return uploadPath(head.method,
                      QUrl::fromEncoded(head.target).path(QUrl::FullyEncoded).toUtf8());
}

CallerScope scopeOf(const Caller &caller)
{
    // The user id is set only for the authenticated role, taken from the token's sub claim. Other
    // roles keep it empty, so their uploads store a null owner and owner_id.
    CallerScope scope{caller.role, caller.claimsJson, {}};
    if (scope.role == QLatin1String("authenticated"))
        scope.userId = caller.claims.value(QLatin1String("sub")).toString();
    return scope;
}

// What an upload's head says of it, from the request's method and fields.
template <typename Fields>
UploadHead uploadHeadOf(const ObjectKey &key, bool put, const Fields &fields)
{
    // Fields is any type with value(name) returning bytes. It is called both with the RequestHead
    // before the body arrives and with the full request once it has.
    UploadHead head;
    head.key = key;
    head.contentType = QString::fromLatin1(fields.value(QByteArrayLiteral("content-type")));
    head.cacheControl = QString::fromLatin1(fields.value(QByteArrayLiteral("cache-control")));
    // x-upsert counts only when its value, trimmed and lowercased, is exactly "true". PUT sets
    // replace, which makes writeRow update an existing row instead of inserting one.
    head.upsert = fields.value(QByteArrayLiteral("x-upsert")).trimmed().toLower() == "true";
    head.replace = put;
    return head;
}

// The upload a multipart form carries: its file part's bytes, type and cache setting.
Expected<UploadInput, HttpReply> fileOfForm(const StorageService &service,
                                            const UploadInput &form)
{
    const QString folder = service.blobs().incomingFolder();
    SpooledBodyPtr body = form.spooled;
    // The form is spooled into the same incoming folder that headPolicy uses. This means
    // readMultipartUpload always reads from a file, whether or not the server spooled the body. A
    // failed write gives 500.
    if (!body) { // held in memory: written out, to be read as every upload is
        body = SpooledBody::create(folder);
        if (!body || !body->append(form.bytes) || !body->finish())
            return storageError(500, QStringLiteral("InternalError"),
                                QStringLiteral("The object could not be stored"));
    }
    Expected<MultipartFile, QString> file = readMultipartUpload(form.contentType, *body, folder);
    // The parser's message goes back to the client as a 400 and is also logged.
    if (!file.ok()) {
        qWarning("storage: a multipart upload refused: %s", qPrintable(file.error()));
        return storageError(400, QStringLiteral("InvalidRequest"), file.error());
    }
    // The result keeps the form's key and flags but carries only the file part. The in-memory
    // bytes are cleared, and the spooled file and content type come from the part. The part's
    // cache setting replaces the header's only when the part gives one.
    UploadInput upload = form;
    upload.bytes.clear();
    upload.spooled = file.value().spooled;
    upload.contentType = file.value().contentType;
    if (!file.value().cacheControl.isEmpty())
        upload.cacheControl = file.value().cacheControl;
    return upload;
}

} // namespace

HeadPolicy StorageRoutes::headPolicy() const
{
    HeadPolicy policy;
    policy.bodyLimit = [](const RequestHead &head) -> qint64 {
        // An upload may read up to kMaxUploadBytes before its bucket is known. Admission can then
        // narrow this limit. Any other request gets 0 here.
        return uploadPath(head) ? kMaxUploadBytes : 0;
    };
    // This check uses no database: a bad token or a bad key refuses an upload from its head alone.
    // nullopt lets the upload go on to admission. Requests that are not uploads are never refused
    // here.
    policy.refusal = [secret = m_jwtSecret](const RequestHead &head) -> std::optional<HttpReply> {
        const std::optional<QByteArray> path = uploadPath(head);
        if (!path)
            return std::nullopt;
        const CallerCheck check =
            identifyCaller(credentialsOf(head), secret, QDateTime::currentSecsSinceEpoch());
        if (!check.ok())
            return callerRefusal(check.failure);
        if (!parseObjectKey(*path))
            return invalidKey(QString::fromUtf8(*path));
        return std::nullopt;
    };
    policy.admission = [secret = m_jwtSecret, service = m_service,
                        &workers = m_workers](const RequestHead &head, HeadDecided decided) {
        const std::optional<QByteArray> path = uploadPath(head);
        if (!path)
            return false;
        // Same token and key checks as in refusal. A failure here has already been answered there,
        // so admission just declines with false.
        const CallerCheck check =
            identifyCaller(credentialsOf(head), secret, QDateTime::currentSecsSinceEpoch());
        const std::optional<ObjectKey> key = parseObjectKey(*path);
        if (!check.ok() || !key) // refused already
            return false;
        const CallerScope caller = scopeOf(check.caller);
        const UploadHead upload = uploadHeadOf(*key, head.method == "PUT", head);
        bool announced = false; // else chunked
        // A content-length that does not parse, as with a chunked body, leaves declared empty, so
        // admitUpload cannot refuse on size yet. For example, "1048576" gives a declared size of
        // 1048576.
        const qint64 length = head.value("content-length").toLongLong(&announced);
        const std::optional<qint64> declared =
            announced ? std::optional<qint64>(length) : std::nullopt;
        // decision is shared by two callbacks. The worker job fills in either a body limit or a
        // refusal, and the completion callback passes the result to decided. The 204 reply is
        // thrown away.
        auto decision = std::make_shared<HeadDecision>();
        workers.run(
            [service, caller, upload, declared, decision](DbConnection &db) {
                Expected<qint64, HttpReply> admitted =
                    service->admitUpload(db, caller, upload, declared);
                if (admitted.ok())
                    decision->bodyLimit = admitted.value();
                else
                    decision->refusal = std::move(admitted).error();
                return HttpReply::empty(204); // the decision goes by `decision`
            },
            [decision, decided = std::move(decided)](const HttpReply &) { decided(*decision); });
        // true means the decision arrives later, through decided.
        return true;
    };
    // Only upload bodies are spooled, into the blob store's incoming folder, which is also where
    // fileOfForm spools forms. Other requests get an empty folder.
    policy.spoolFolder = [folder = m_service->blobs().incomingFolder()](const RequestHead &head) {
        return uploadPath(head) ? folder : QString();
    };
    return policy;
}

// m_jwtSecret is declared before m_service, so it copies jwtSecret before the service takes it by
// move.
StorageRoutes::StorageRoutes(DbWorkers &workers, QByteArray jwtSecret, QString storageRoot)
    : m_workers(workers)
    , m_jwtSecret(jwtSecret)
    , m_service(
          std::make_shared<StorageService>(BlobStore(std::move(storageRoot)), std::move(jwtSecret)))
    , m_home(std::make_unique<QObject>())
    , m_forms(std::make_unique<WorkerThreads>(kFormReaders))
{
}

void StorageRoutes::uploadForm(const UploadInput &input, const CallerScope &caller,
                               const PendingReplyPtr &reply) const
{
    // The service is captured by shared pointer so it stays alive while the form is read. home is
    // a raw pointer to m_home, and workers is a reference to m_workers.
    m_forms->start([service = m_service, input, caller, reply, home = m_home.get(),
                    &workers = m_workers]() mutable {
        Expected<UploadInput, HttpReply> file = fileOfForm(*service, input);
        // Back on the server's thread: database work is handed out there, and the reply is
        // held there only.
        QMetaObject::invokeMethod(
            home,
            [service, caller, reply = std::move(reply), file = std::move(file), &workers] {
                // A spool or parse failure is sent as it is, with no database work.
                if (!file.ok()) {
                    reply->send(file.error());
                    return;
                }
                workers.run([service, caller, upload = file.value()](
                                DbConnection &db) { return service->upload(db, caller, upload); },
                            [reply](const HttpReply &answer) { reply->send(answer); });
            },
            Qt::QueuedConnection);
    });
}

void StorageRoutes::handle(const QHttpServerRequest &request, const PendingReplyPtr &reply) const
{
    // The time is read once, so the token check and any signing or link check in this request all
    // use the same second.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const Method method = request.method();
    QByteArray rest = request.url().path(QUrl::FullyEncoded).toUtf8();
    // Checks run in a set order: the prefix; then public/ and signed GET links, which need no
    // caller; then the caller's identity; then every other route.
    if (!takePrefix(rest, kObjectPrefix.constData())) {
        reply->send(routeNotFound());
        return;
    }

    // dispatch copies the shared service pointer into the job, so the service outlives this call.
    // The answer is sent from the completion callback.
    auto dispatch = [this, &reply](Work work) {
        std::shared_ptr<const StorageService> service = m_service;
        m_workers.run(
            [service, work = std::move(work)](DbConnection &db) { return work(*service, db); },
            [reply](const HttpReply &answer) { reply->send(answer); });
    };
    // On an invalid key this lambda has already sent 400 InvalidKey, so callers only return when
    // it gives nullopt.
    auto keyOf = [&reply](const QByteArray &encoded) {
        std::optional<ObjectKey> key = parseObjectKey(encoded);
        if (!key)
            reply->send(invalidKey(QString::fromUtf8(encoded)));
        return key;
    };

    // Links: no key or token, the bucket's visibility or the link's signature decides.
    if (takePrefix(rest, "public/")) {
        if (method != Method::Get) {
            reply->send(methodNotAllowed());
            return;
        }
        if (const auto key = keyOf(rest))
            dispatch([key = *key](const StorageService &service, DbConnection &db) {
                return service.downloadPublic(db, key);
            });
        return;
    }
    // sign/ is stripped once, here. A GET there is a link download that needs no caller. Any other
    // method goes through the caller check and is handled in the signPath branch below.
    const bool signPath = takePrefix(rest, "sign/");
    if (signPath && method == Method::Get) {
        // A missing token gives an empty value, and downloadSigned answers that with 400.
        const QByteArray token =
            QUrlQuery(request.url()).queryItemValue(QStringLiteral("token")).toUtf8();
        if (const auto key = keyOf(rest))
            dispatch([key = *key, token, now](const StorageService &service, DbConnection &db) {
                return service.downloadSigned(db, key, token, now);
            });
        return;
    }

    const CallerCheck check = identifyCaller(request, m_jwtSecret, now);
    if (!check.ok()) {
        reply->send(callerRefusal(check.failure));
        return;
    }
    const CallerScope caller = scopeOf(check.caller);

    if (signPath) {
        if (method != Method::Post) {
            reply->send(methodNotAllowed());
            return;
        }
        // With no slash left, the path is a bucket alone, such as sign/avatars. It is parsed with
        // the same flag that list/ and bulk DELETE use, and the body lists the names to sign.
        if (!rest.contains('/')) { // sign/{bucket}: several links at once
            const auto bucket = parseObjectKey(rest, true);
            if (!bucket) {
                reply->send(invalidKey(QString::fromUtf8(rest)));
                return;
            }
            dispatch([bucket = bucket->bucket, caller, body = request.body(),
                      now](const StorageService &service, DbConnection &db) {
                return service.signMany(db, caller, bucket, body, now);
            });
            return;
        }
        if (const auto key = keyOf(rest))
            dispatch([key = *key, caller, body = request.body(), now](const StorageService &service,
                                                                      DbConnection &db) {
                return service.sign(db, caller, key, body, now);
            });
        return;
    }
    if (takePrefix(rest, "list/")) {
        const auto bucket = parseObjectKey(rest, true);
        if (method != Method::Post) {
            reply->send(methodNotAllowed());
        } else if (!bucket || !bucket->name.isEmpty()) {
            reply->send(invalidKey(QString::fromUtf8(rest)));
        } else {
            dispatch([bucket = bucket->bucket, caller,
                      body = request.body()](const StorageService &service, DbConnection &db) {
                return service.list(db, caller, bucket, body);
            });
        }
        return;
    }
    if (takePrefix(rest, "info/")) {
        // info/authenticated/{bucket}/{name} and info/{bucket}/{name} are served the same way,
        // both as the caller.
        takePrefix(rest, "authenticated/");
        if (method != Method::Get) {
            reply->send(methodNotAllowed());
            return;
        }
        if (const auto key = keyOf(rest))
            dispatch([key = *key, caller](const StorageService &service, DbConnection &db) {
                return service.info(db, caller, key);
            });
        return;
    }
    const bool authenticatedPath = takePrefix(rest, "authenticated/");
    // authenticated/ paths take only GET and HEAD. An upload or delete there gets 405.
    if (authenticatedPath && method != Method::Get && method != Method::Head) {
        reply->send(methodNotAllowed());
        return;
    }

    switch (method) {
    case Method::Head: {
        // Whether the object exists for the caller; a refusal is a head alone too.
        const std::optional<ObjectKey> key = parseObjectKey(rest);
        // A HEAD answer has no body, so a bad key gets a bare 400 instead of keyOf's JSON error.
        if (!key) {
            reply->send(HttpReply::empty(400));
            return;
        }
        dispatch([key = *key, caller](const StorageService &service, DbConnection &db) {
            return service.exists(db, caller, key);
        });
        return;
    }
    case Method::Get:
        if (const auto key = keyOf(rest))
            dispatch([key = *key, caller](const StorageService &service, DbConnection &db) {
                return service.download(db, caller, key);
            });
        return;
    case Method::Post:
    case Method::Put: {
        const auto key = keyOf(rest);
        if (!key)
            return;
        UploadInput input;
        // Only the UploadHead part of input is assigned here. The body fields are filled in below.
        static_cast<UploadHead &>(input) = uploadHeadOf(*key, method == Method::Put, request);
        // A body the server spooled, as it does for an upload admitted from its head, is used
        // instead of bytes held in memory.
        input.spooled = reply->spooledBody();
        if (!input.spooled)
            input.bytes = request.body();
        // A Blob or File from the client library: the form's file is the object.
        if (isMultipartForm(input.contentType)) {
            // A form goes to m_forms, not straight to a database worker.
            uploadForm(input, caller, reply);
            return;
        }
        dispatch([input, caller](const StorageService &service, DbConnection &db) {
            return service.upload(db, caller, input);
        });
        return;
    }
    case Method::Delete:
        // DELETE object/{bucket} removes the names listed in the body's prefixes array. A path
        // with a slash names one object.
        if (!rest.contains('/')) {
            const auto bucket = parseObjectKey(rest, true);
            if (!bucket) {
                reply->send(invalidKey(QString::fromUtf8(rest)));
                return;
            }
            dispatch([bucket = bucket->bucket, caller,
                      body = request.body()](const StorageService &service, DbConnection &db) {
                return service.removeMany(db, caller, bucket, body);
            });
            return;
        }
        if (const auto key = keyOf(rest))
            dispatch([key = *key, caller](const StorageService &service, DbConnection &db) {
                return service.removeOne(db, caller, key);
            });
        return;
    default:
        // Any other method, such as PATCH or OPTIONS, gets 405.
        reply->send(methodNotAllowed());
        return;
    }
}

} // namespace brisq::server::storage
