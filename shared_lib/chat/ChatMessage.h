#pragma once

// One message of an appointment's chat, read from a `messages` row.
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

struct ChatMessage {
    QString id;
    QString appointmentId;
    QString senderId;
    QString senderRole; // "pro" or "client"
    std::optional<QString> body;
    std::optional<QString> imagePath;
    QDateTime createdAt;             // local time
    std::optional<QDateTime> readAt; // local time

    bool isPhoto() const { return imagePath.has_value() && !imagePath->isEmpty(); }

    // The message of a row: `id`, `appointment_id`, `sender_id`, `sender_role` and
    // `created_at` must be texts (the instant readable ISO-8601); `body`, `image_path` and
    // `read_at` may be missing or null. None for a row that breaks these rules.
    static std::optional<ChatMessage> fromMap(const QVariantMap &row);
};

} // namespace brisq::shared
