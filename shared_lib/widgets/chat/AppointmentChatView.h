#pragma once

// The chat thread of one appointment as a reusable widget: an optional header, the live list
// of messages (newest at the bottom), then a notice when the chat is archived (wins) or
// closed, else the composer. All backend work goes through MessagesService.
//
// Until the thread's first rows have come it shows that it is loading; a thread that cannot be
// read shows the error with a retry (the stream keeps trying by itself too), never an empty
// chat, and the composer stays off until the thread is there.
//
// Read marks: the other party's unread messages are marked once per delivered thread, and
// never while a mark is on its way, however often the view is drawn.
//
// Scrolling: shown at its end (as it opens) the list follows each new message; scrolled up, it
// stays where the user reads. A new message adds one bubble under the others (ChatColumn).
#include "shared_lib/chat/ChatMessage.h"
#include "shared_lib/widgets/chat/ChatStrings.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QNetworkAccessManager;
class QScrollArea;
class QVBoxLayout;

namespace brisq::shared {

class ChatBubble;
class ChatColumn;
class ChatComposer;
class ErrorRetryView;
class MessagesService;
class MessageThread;

class AppointmentChatView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxListHeight = 340;

    struct Options {
        QString appointmentId; // empty: no thread is followed (messages come from setMessages)
        QString viewerRole;    // the viewer's sender role: their own messages
        bool chatOpen = false;
        bool chatArchived = false;
        ChatStrings strings;
        QStringList quickReplies;
        // Lets the user choose a photo: its JPEG bytes, or none when cancelled.
        std::function<QCoro::Task<std::optional<QByteArray>>()> pickImage;
        QWidget *header = nullptr;
        int maxListHeight = kMaxListHeight;
        bool expand = false;                // true: the thread takes all the remaining height
        MessagesService *service = nullptr; // nullptr: the application's
        // The salon's zone: each message's time is written on its clock (none: the machine's).
        std::optional<QTimeZone> zone;
    };

    explicit AppointmentChatView(Options options, QWidget *parent = nullptr);

    // Shows these messages (oldest first); what the followed thread calls on each change.
    void setMessages(const QList<ChatMessage> &messages);

    const QList<ChatMessage> &messages() const { return m_messages; }
    ChatComposer *composer() const { return m_composer; } // null when archived or closed
    QLabel *notice() const { return m_notice; }           // null while the composer shows
    QLabel *emptyText() const { return m_empty; }
    QLabel *loadingText() const { return m_loading; }
    ErrorRetryView *errorView() const { return m_error; } // shown when the thread failed
    // Whether the thread's rows have come (always, without a followed thread).
    bool threadShown() const { return m_state == ThreadState::Shown; }
    QList<ChatBubble *> bubbles() const;
    int markReadRequests() const { return m_markReads; }

    // What the user can do, as the composer and bubbles call them.
    QCoro::Task<void> sendText(QString text, bool fromField);
    QCoro::Task<void> sendImage(QByteArray jpeg);
    QCoro::Task<void> pickAndSendImage();
    QCoro::Task<void> reportMessage(ChatMessage message);

Q_SIGNALS:
    // A send finished (after any message to the user).
    void sendFinished(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class ThreadState { Loading, Shown, Failed };
    void followThread();
    void onThreadFailed(const QString &error);
    void retryThread();
    // A text when given, else the photo.
    QCoro::Task<void> send(std::optional<QString> text, QByteArray jpeg, bool clearField);
    QCoro::Task<void> markRead();
    void markReadIfNeeded();
    // The other side's messages still unread and not yet reached by a mark.
    QSet<QString> unreadIds() const;
    void showSnack(const QString &text);
    void buildBottom();
    void layoutThread();
    void followNewestWhileAtEnd();
    MessagesService &service() const;

    Options m_options;
    QVBoxLayout *m_column;
    QScrollArea *m_scroll;
    ChatColumn *m_list;
    bool m_followNewest = true; // the list shows its end
    QLabel *m_empty;
    QLabel *m_loading;
    ErrorRetryView *m_error;
    ThreadState m_state = ThreadState::Shown;
    QLabel *m_notice = nullptr;
    ChatComposer *m_composer = nullptr;
    QNetworkAccessManager *m_network;
    MessageThread *m_thread = nullptr;
    QList<ChatMessage> m_messages;
    bool m_busy = false;
    bool m_marking = false;
    // Messages a mark already reached: their read time arrives later, through the thread.
    QSet<QString> m_markedIds;
    int m_markReads = 0;
};

} // namespace brisq::shared
