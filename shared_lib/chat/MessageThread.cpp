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

namespace {

// The thread the rows make, each read by `read` (none: unreadable, logged and left out): a
// later row with the same id replaces an earlier one; sorted by creation time, then id. Rows
// come from the stream already in creation order, so the sort runs only when they are not.
template <typename Read>
QList<ChatMessage> threadOf(const QVariantList &rows, Read read)
{
    QHash<QString, qsizetype> indexOfId;
    indexOfId.reserve(rows.size());
    QList<ChatMessage> messages;
    messages.reserve(rows.size());
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        const std::optional<ChatMessage> message = read(row);
        if (!message) {
            logError(QStringLiteral("MessageThread.fromRows"),
                     QStringLiteral("unreadable message row ") +
                         row.value(tables::messages::col::id).toString());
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
    const auto olderFirst = [](const ChatMessage &a, const ChatMessage &b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt < b.createdAt;
        return a.id < b.id;
    };
    if (!std::is_sorted(messages.cbegin(), messages.cend(), olderFirst))
        std::stable_sort(messages.begin(), messages.end(), olderFirst);
    return messages;
}

} // namespace

QList<ChatMessage> MessageThread::fromRows(const QVariantList &rows)
{
    return threadOf(rows, [](const QVariantMap &row) { return ChatMessage::fromMap(row); });
}

void MessageThread::onRows(const QVariantList &rows)
{
    // An unchanged row is the same shared map as before, so comparing it costs one pointer
    // test; reading it again would cost a date parse and a time-zone look-up per row.
    QHash<QString, ReadRow> read;
    read.reserve(rows.size());
    m_messages = threadOf(rows, [this, &read](const QVariantMap &row) {
        const QString id = row.value(tables::messages::col::id).toString();
        const auto known = m_read.constFind(id);
        const std::optional<ChatMessage> message =
            known != m_read.constEnd() && known->row == row
                ? std::optional<ChatMessage>(known->message)
                : ChatMessage::fromMap(row);
        if (message)
            read.insert(id, ReadRow{row, *message});
        return message;
    });
    m_read = std::move(read);
    m_loaded = true;
    Q_EMIT messagesChanged(m_messages);
}

} // namespace brisq::shared
