#pragma once

// The one reader and writer of the appointments' chats: the live thread, sending a text or a
// photo, read marks, unread counts, reports, the salon's switch that lets the client write,
// whether the chat window is open, and the signed links of chat photos (kept in memory).
//
// Sending is safe to retry: each message carries an id made here, so an insert whose reply
// was lost and that is sent again finds its own row and counts as stored, never twice. The
// backend's chat limits come back as ChatRateLimitedException. Other failures reach the
// caller unchanged; network trouble is retried (retryTransient) first.
//
//   MessageThread *thread = MessagesService::instance().streamMessages(id, view);
//   co_await MessagesService::instance().sendText(id, text);
#include "shared_lib/chat/MessageThread.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// A message refused by one of the backend's chat limits. code: "burst", "daily", "photos" or
// "photo_limit".
class ChatRateLimitedException : public std::exception {
public:
    explicit ChatRateLimitedException(QString code);
    const QString &code() const { return m_code; }
    bool isPhotoLimit() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_code;
    std::string m_what;
};

class MessagesService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit MessagesService(backend::SupabaseClient *client = nullptr);

    static MessagesService &instance();

    // The live thread of the appointment, oldest first; ends with its owner.
    MessageThread *streamMessages(const QString &appointmentId, QObject *owner);

    // Trimmed; blank sends nothing.
    QCoro::Task<void> sendText(QString appointmentId, QString text);
    // JPEG bytes: uploaded to the chat photos, then the photo message. When the message is
    // refused after the upload, the object stays without a message.
    QCoro::Task<void> sendImage(QString appointmentId, QByteArray jpeg);
    // The client's unread messages of the appointment, then its "message_from_client" notices.
    QCoro::Task<void> markRead(QString appointmentId);
    // Unread client messages per appointment; appointments without any are absent. An empty
    // list asks nothing.
    QCoro::Task<QMap<QString, int>> unreadByAppointment(QStringList appointmentIds);
    // Calls onMessage for every new client message the user may read, on the change channel
    // "chat-badges-" + key; the channel lives as long as `owner`.
    void watchClientMessages(const QString &key, QObject *owner, std::function<void()> onMessage);
    // A signed link of the chat photo, valid one hour, reused for 50 minutes.
    QCoro::Task<QString> imageUrl(QString imagePath);
    // One report per message and reporter (a second replaces the first); a blank reason is
    // left out.
    QCoro::Task<void> reportMessage(QString messageId, QString reason);
    // Whether the client may write in the appointment's chat. Fails with
    // AppointmentNotChangedError when the backend changed no row (not the user's to change).
    QCoro::Task<void> setClientCanWrite(QString appointmentId, bool allowed);

    // The chat window of an appointment (a row, or the legacy map with "chatExpiresAt"):
    // only a confirmed or completed appointment with an expiry has one; it is open before
    // the expiry and expired from it on.
    static bool windowOpen(const QVariantMap &appointment);
    static bool windowExpired(const QVariantMap &appointment);

    // The limit a refusal's message names, as a ChatRateLimitedException; else the failure
    // unchanged.
    static std::exception_ptr mapLimitRefusal(const std::exception_ptr &failure);
    // The object path of a chat photo sent now by `userId`.
    static QString photoPath(const QString &appointmentId, const QString &userId,
                             const QDateTime &now);

private:
    // Static, as every step after a wait: the service may be gone by then (a screen's member).
    static QCoro::Task<void> insertMessage(backend::SupabaseClient &db, QVariantMap row);

    struct CachedLink {
        QDateTime expiry;
        QString link;
    };
    using LinkCache = QHash<QString, CachedLink>;
    backend::SupabaseClient *m_client;
    // Shared with the link reads still waiting, which store their link when they end.
    std::shared_ptr<LinkCache> m_links = std::make_shared<LinkCache>();
};

} // namespace brisq::shared
