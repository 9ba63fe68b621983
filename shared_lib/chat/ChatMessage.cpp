#include "shared_lib/chat/ChatMessage.h"

#include "shared_lib/constants/AccountTables.h"

namespace brisq::shared {

namespace {
namespace col = tables::messages::col;

std::optional<QString> textOf(const QVariantMap &row, QLatin1StringView column)
{
    const QVariant value = row.value(column);
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QDateTime> instantOf(const QVariantMap &row, QLatin1StringView column)
{
    const std::optional<QString> text = textOf(row, column);
    if (!text)
        return std::nullopt;
    const QDateTime instant = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toLocalTime();
}

} // namespace

std::optional<ChatMessage> ChatMessage::fromMap(const QVariantMap &row)
{
    ChatMessage message;
    const std::optional<QString> id = textOf(row, col::id);
    const std::optional<QString> appointmentId = textOf(row, col::appointment_id);
    const std::optional<QString> senderId = textOf(row, col::sender_id);
    const std::optional<QString> senderRole = textOf(row, col::sender_role);
    const std::optional<QDateTime> createdAt = instantOf(row, col::created_at);
    if (!id || !appointmentId || !senderId || !senderRole || !createdAt)
        return std::nullopt;
    message.id = *id;
    message.appointmentId = *appointmentId;
    message.senderId = *senderId;
    message.senderRole = *senderRole;
    message.createdAt = *createdAt;
    message.body = textOf(row, col::body);
    message.imagePath = textOf(row, col::image_path);
    message.readAt = instantOf(row, col::read_at);
    return message;
}

} // namespace brisq::shared
