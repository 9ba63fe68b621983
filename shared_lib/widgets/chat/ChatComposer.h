#pragma once

// The input row of the chat view: ready-made replies (each sends its text at once), the
// photo button, the text field (one to four lines as the text grows; Enter sends) and the send
// button. It only reports what the
// user asks; the view does the sending and sets it busy meanwhile.
#include "shared_lib/widgets/chat/ChatStrings.h"

#include <QStringList>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace brisq::shared {

class ChatComposerField;

class ChatComposer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 2000;

    ChatComposer(const ChatStrings &strings, const QStringList &quickReplies,
                 QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    ChatComposerField *field() const { return m_field; }
    QToolButton *sendButton() const { return m_send; }
    QToolButton *photoButton() const { return m_photo; }
    QList<QPushButton *> quickReplyButtons() const { return m_replies; }

Q_SIGNALS:
    void sendText(const QString &text); // the field's text
    void sendQuickReply(const QString &text);
    void pickPhoto();

private:
    void applyStyle();

    ChatComposerField *m_field;
    QToolButton *m_photo;
    QToolButton *m_send;
    QList<QPushButton *> m_replies;
    bool m_busy = false;
};

} // namespace brisq::shared
