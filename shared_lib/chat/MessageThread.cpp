#include "shared_lib/chat/MessageThread.h"

#include "platform/backend_client/streams/RowStream.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHash>

#include <algorithm>

namespace brisq::shared {

MessageThread::MessageThread(QObject *owner)
    : QObject(owner)
{
}

void MessageThread::watch(backend::RowStream *stream)
{
    connect(stream, &backend::RowStream::rowsChanged, this, &MessageThread::onRows);
    connect(stream, &backend::RowStream::failed, this, &MessageThread::failed);
}

QList<ChatMessage> MessageThread::fromRows(const QVariantList &rows)
{
    QHash<QString, qsizetype> indexOfId;
    QList<ChatMessage> messages;
    for (const QVariant &row : rows) {
        const std::optional<ChatMessage> message = ChatMessage::fromMap(row.toMap());
        if (!message) {
            logError(QStringLiteral("MessageThread.fromRows"),
                     QStringLiteral("unreadable message row ") +
                         row.toMap().value(tables::messages::col::id).toString());
            continue;
        }
        const auto known = indexOfId.constFind(message->id);
        if (known != indexOfId.constEnd()) {
            messages[*known] = *message;
            continue;
        }
        indexOfId.insert(message->id, messages.size());
        messages.append(*message);
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const ChatMessage &a, const ChatMessage &b) {
                         if (a.createdAt != b.createdAt)
                             return a.createdAt < b.createdAt;
                         return a.id < b.id;
                     });
    return messages;
}

void MessageThread::onRows(const QVariantList &rows)
{
    m_messages = fromRows(rows);
    m_loaded = true;
    Q_EMIT messagesChanged(m_messages);
}

} // namespace brisq::shared
