#include "shared_lib/chat/MessagesService.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentWrites.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QUuid>

#include <memory>

namespace brisq::shared {

namespace {
namespace msg = tables::messages;
namespace appt = tables::appointments;
namespace reports = tables::message_reports;
namespace notices = tables::pro_notifications;

constexpr QLatin1StringView kJpegType{"image/jpeg"};
constexpr QLatin1StringView kPhotoCacheControl{"3600"};
constexpr int kDuplicateObjectStatus = 409;
constexpr qint64 kLinkReuseSeconds = 50 * 60;
// Appointment ids in one unread-count request: 200 ids of 36 characters keep its query
// string near 8 KB, well inside the gateway's 16 KiB.
constexpr qsizetype kIdsPerCountRequest = 200;
// The legacy map's key for `chat_expires_at`.
constexpr QLatin1StringView kLegacyExpiryKey{"chatExpiresAt"};

// The backend's limit markers and their codes, checked in this order.
struct LimitMarker {
    QLatin1StringView marker;
    QLatin1StringView code;
};
constexpr LimitMarker kLimitMarkers[] = {
    {QLatin1StringView("rate_limited_burst"), QLatin1StringView("burst")},
    {QLatin1StringView("rate_limited_daily"), QLatin1StringView("daily")},
    {QLatin1StringView("rate_limited_photos"), QLatin1StringView("photos")},
    {QLatin1StringView("photo_limit_appointment"), QLatin1StringView("photo_limit")},
};

// One attempt of a write that may be repeated after its reply was lost: on a repeat, the
// refusal saying the thing already exists means the lost attempt stored it.
QCoro::Task<void> insertAttempt(backend::WriteQuery query, std::shared_ptr<bool> triedBefore)
{
    const bool repeat = *triedBefore;
    *triedBefore = true;
    const backend::Outcome<void> inserted = co_await backend::outcomeOf(query.execute());
    if (inserted.ok() || (repeat && isUniqueViolation(inserted.error())))
        co_return;
    inserted.rethrow();
}

QCoro::Task<void> uploadAttempt(backend::StorageBucket bucket, QString path, QByteArray bytes,
                                std::shared_ptr<bool> triedBefore)
{
    const bool repeat = *triedBefore;
    *triedBefore = true;
    backend::FileOptions options;
    options.contentType = kJpegType;
    options.cacheControl = kPhotoCacheControl;
    options.upsert = false;
    const backend::Outcome<QString> uploaded =
        co_await backend::outcomeOf(bucket.upload(path, bytes, options));
    if (uploaded.ok())
        co_return;
    const auto *storage = uploaded.errorAs<backend::StorageError>();
    if (repeat && storage && storage->status() == kDuplicateObjectStatus)
        co_return;
    uploaded.rethrow();
}

QCoro::Task<void> retriedInsert(const backend::WriteQuery &query)
{
    const auto tried = std::make_shared<bool>(false);
    return retryTransient<void>([query, tried] { return insertAttempt(query, tried); });
}

QCoro::Task<void> retriedUpload(const backend::StorageBucket &bucket, const QString &path,
                                const QByteArray &bytes)
{
    const auto tried = std::make_shared<bool>(false);
    return retryTransient<void>(
        [bucket, path, bytes, tried] { return uploadAttempt(bucket, path, bytes, tried); });
}

QCoro::Task<QString> retriedSignedUrl(const backend::StorageBucket &bucket, const QString &path)
{
    return retryTransient<QString>([bucket, path] {
        return bucket.createSignedUrl(path, tables::buckets::appointmentMediaLinkSeconds);
    });
}

// The expiry of the chat window, when the appointment has one it can use.
std::optional<QDateTime> windowExpiry(const QVariantMap &appointment)
{
    const QString status = appointment.value(appt::col::status).toString();
    if (status != appt::status::confirmed && status != appt::status::completed)
        return std::nullopt;
    const QVariant value = appointment.contains(appt::col::chat_expires_at)
                               ? appointment.value(appt::col::chat_expires_at)
                               : appointment.value(kLegacyExpiryKey);
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    const QDateTime expiry = value.typeId() == QMetaType::QDateTime
                                 ? value.toDateTime()
                                 : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!expiry.isValid())
        return std::nullopt;
    return expiry;
}

} // namespace

ChatRateLimitedException::ChatRateLimitedException(QString code)
    : m_code(std::move(code))
    , m_what(("chat limit reached: " + m_code).toStdString())
{
}

bool ChatRateLimitedException::isPhotoLimit() const
{
    return m_code == QLatin1StringView("photos") || m_code == QLatin1StringView("photo_limit");
}

MessagesService::MessagesService(backend::SupabaseClient *client)
    : m_client(client)
{
}

MessagesService &MessagesService::instance()
{
    static MessagesService shared;
    return shared;
}

MessageThread *MessagesService::streamMessages(const QString &appointmentId, QObject *owner)
{
    backend::StreamQuery query;
    query.table = msg::table;
    query.primaryKey = QStringList{QString(msg::col::id)};
    query.eqColumn = msg::col::appointment_id;
    query.eqValue = appointmentId;
    query.orderColumn = msg::col::created_at;
    query.ascending = true;
    auto *thread = new MessageThread(owner);
    thread->watch(backendClient(m_client).stream(query, thread));
    return thread;
}

QCoro::Task<void> MessagesService::sendText(QString appointmentId, QString text)
{
    const QString body = text.trimmed();
    if (body.isEmpty())
        co_return;
    backend::SupabaseClient &db = backendClient(m_client);
    const QString sender = signedInUserId(db);
    QVariantMap row{{msg::col::appointment_id, appointmentId},
                    {msg::col::sender_id, sender},
                    {msg::col::sender_role, QString(msg::sender_role::pro)},
                    {msg::col::body, body}};
    co_await insertMessage(db, std::move(row));
}

QCoro::Task<void> MessagesService::sendImage(QString appointmentId, QByteArray jpeg)
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QString sender = signedInUserId(db);
    const QString path = photoPath(appointmentId, sender, nowUtc());
    const backend::StorageBucket bucket = db.storage().from(tables::buckets::appointment_media);
    co_await retriedUpload(bucket, path, jpeg);
    QVariantMap row{{msg::col::appointment_id, appointmentId},
                    {msg::col::sender_id, sender},
                    {msg::col::sender_role, QString(msg::sender_role::pro)},
                    {msg::col::image_path, path}};
    co_await insertMessage(db, std::move(row));
}

QCoro::Task<void> MessagesService::insertMessage(backend::SupabaseClient &db, QVariantMap row)
{
    row.insert(msg::col::id, QUuid::createUuid().toString(QUuid::WithoutBraces));
    const backend::WriteQuery insert = db.from(msg::table).insert(row);
    const backend::Outcome<void> stored = co_await backend::outcomeOf(retriedInsert(insert));
    if (!stored.ok())
        std::rethrow_exception(mapLimitRefusal(stored.error()));
}

std::exception_ptr MessagesService::mapLimitRefusal(const std::exception_ptr &failure)
{
    const auto *refusal = backend::detail::failureAs<backend::RestError>(failure);
    if (!refusal)
        return failure;
    for (const LimitMarker &limit : kLimitMarkers) {
        if (refusal->message().contains(limit.marker))
            return std::make_exception_ptr(ChatRateLimitedException(limit.code));
    }
    return failure;
}

QString MessagesService::photoPath(const QString &appointmentId, const QString &userId,
                                   const QDateTime &now)
{
    const QString extension = QString(kJpegType).section(QLatin1Char('/'), 1);
    return appointmentId + QLatin1Char('/') + userId + QLatin1Char('/') +
           QString::number(now.toMSecsSinceEpoch()) + QLatin1Char('.') + extension;
}

QCoro::Task<void> MessagesService::markRead(QString appointmentId)
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap readNow{{msg::col::read_at, isoUtc(nowUtc())}};
    co_await retried(db.from(msg::table)
                         .update(readNow)
                         .eq(msg::col::appointment_id, appointmentId)
                         .neq(msg::col::sender_role, QString(msg::sender_role::pro))
                         .isNull(msg::col::read_at));
    const QVariantMap read{{notices::col::read, true}};
    co_await retried(db.from(notices::table)
                         .update(read)
                         .eq(notices::col::appointment_id, appointmentId)
                         .eq(notices::col::type, QString(notices::type::message_from_client))
                         .eq(notices::col::read, false));
}

QCoro::Task<QMap<QString, int>> MessagesService::unreadByAppointment(QStringList appointmentIds)
{
    backend::SupabaseClient &db = backendClient(m_client);
    QMap<QString, int> counts;
    // A month's agenda can hold thousands of ids; one list of them all would pass the
    // request's size limit, so they go in groups small enough for one query string.
    for (qsizetype first = 0; first < appointmentIds.size(); first += kIdsPerCountRequest) {
        const QStringList group = appointmentIds.mid(first, kIdsPerCountRequest);
        const QVariantList ids(group.cbegin(), group.cend());
        const QVariantList rows =
            co_await retried(db.from(msg::table)
                                 .select(msg::col::appointment_id)
                                 .in(msg::col::appointment_id, ids)
                                 .neq(msg::col::sender_role, QString(msg::sender_role::pro))
                                 .isNull(msg::col::read_at));
        for (const QVariant &row : rows)
            ++counts[row.toMap().value(msg::col::appointment_id).toString()];
    }
    co_return counts;
}

void MessagesService::watchClientMessages(const QString &key, QObject *owner,
                                          std::function<void()> onMessage)
{
    backend::RealtimeChannel *channel =
        backendClient(m_client).channel(msg::chatBadgesChannelPrefix + key, owner);
    const QString clientsOnly =
        QString(msg::col::sender_role) + QStringLiteral("=eq.") + msg::sender_role::client;
    channel->onPostgresChanges(
        QStringLiteral("INSERT"), QStringLiteral("public"), msg::table, clientsOnly,
        [onMessage = std::move(onMessage)](const backend::PostgresChange &) { onMessage(); });
    channel->subscribe();
}

QCoro::Task<QString> MessagesService::imageUrl(QString imagePath)
{
    const QDateTime now = nowUtc();
    const std::shared_ptr<LinkCache> links = m_links;
    const auto cached = links->constFind(imagePath);
    if (cached != links->constEnd() && now < cached->expiry)
        co_return cached->link;
    const backend::StorageBucket bucket =
        backendClient(m_client).storage().from(tables::buckets::appointment_media);
    const QString link = co_await retriedSignedUrl(bucket, imagePath);
    // Links past their reuse time are never served again: drop them so a long chat session
    // keeps only the live ones.
    links->removeIf([&now](LinkCache::iterator entry) { return !(now < entry.value().expiry); });
    links->insert(imagePath, CachedLink{now.addSecs(kLinkReuseSeconds), link});
    co_return link;
}

QCoro::Task<void> MessagesService::reportMessage(QString messageId, QString reason)
{
    backend::SupabaseClient &db = backendClient(m_client);
    QVariantMap row{{reports::col::message_id, messageId},
                    {reports::col::reporter_id, signedInUserId(db)}};
    const QString trimmed = reason.trimmed();
    if (!trimmed.isEmpty())
        row.insert(reports::col::reason, trimmed);
    co_await retried(db.from(reports::table).upsert(row, reports::onConflict));
}

QCoro::Task<void> MessagesService::setClientCanWrite(QString appointmentId, bool allowed)
{
    // A switch the user may not turn (another member's appointment) fails instead of passing.
    const QVariantMap values{{appt::col::chat_client_write_enabled, allowed}};
    co_await updateAppointmentRow(backendClient(m_client), appointmentId, values);
}

bool MessagesService::windowOpen(const QVariantMap &appointment)
{
    const std::optional<QDateTime> expiry = windowExpiry(appointment);
    return expiry && nowUtc() < *expiry;
}

bool MessagesService::windowExpired(const QVariantMap &appointment)
{
    const std::optional<QDateTime> expiry = windowExpiry(appointment);
    return expiry && !(nowUtc() < *expiry);
}

} // namespace brisq::shared
