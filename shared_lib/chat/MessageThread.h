#pragma once

// The live chat thread of one appointment: each change of its `messages` rows becomes the
// whole list of messages, one per id, oldest first. A row that cannot be read as a message is
// left out (and logged) so that it never hides the others. A change re-delivers every row, but
// only the rows it added or changed are read again: the others keep the message read before.
#include "shared_lib/chat/ChatMessage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantList>

namespace brisq::backend {
class RowStream;
}

namespace brisq::shared {

class MessageThread : public QObject {
    Q_OBJECT
public:
    explicit MessageThread(QObject *owner);
    // Follows the rows of `stream` (made with this thread as its owner).
    void watch(backend::RowStream *stream);

    const QList<ChatMessage> &messages() const { return m_messages; }
    bool loaded() const { return m_loaded; }

    // The thread a batch of rows makes: a later row with the same id replaces an earlier
    // one; unreadable rows are dropped; sorted by creation time, then id, ascending.
    static QList<ChatMessage> fromRows(const QVariantList &rows);

Q_SIGNALS:
    void messagesChanged(const QList<brisq::shared::ChatMessage> &messages);
    void failed(const QString &error);

private:
    void onRows(const QVariantList &rows);

    // A row as last delivered and the message read from it, by the message's id.
    struct ReadRow {
        QVariantMap row;
        ChatMessage message;
    };

    QList<ChatMessage> m_messages;
    QHash<QString, ReadRow> m_read;
    bool m_loaded = false;
};

} // namespace brisq::shared
