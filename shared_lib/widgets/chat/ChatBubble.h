#pragma once

// One message of the chat view: the viewer's own on the right in the primary colour, the
// other party's on the left on the surface colour; a photo or the text, and the time under
// it. A photo shows a placeholder until its signed link has loaded.
#include "shared_lib/chat/ChatMessage.h"

#include <QCoroTask>
#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QNetworkAccessManager;

namespace brisq::shared {

class MessagesService;

class ChatBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kPhotoPlaceholder{200, 150};

    // How a bubble reads: the photo's accessible label, and the zone its time is written in
    // (the salon's; none: the machine's).
    struct Look {
        QString photoLabel;
        std::optional<QTimeZone> zone;
    };

    ChatBubble(const ChatMessage &message, bool own, const Look &look, MessagesService *service,
               QNetworkAccessManager *network, QWidget *parent = nullptr);

    // The colours of every bubble's texts, set once on the list that holds them.
    static QString styleSheet();

    const ChatMessage &message() const { return m_message; }
    bool isOwn() const { return m_own; }
    bool photoLoaded() const { return m_photoLoaded; }

Q_SIGNALS:
    // A long press or the context menu on the other party's message.
    void reportRequested(const brisq::shared::ChatMessage &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> loadPhoto(MessagesService *service, QNetworkAccessManager *network);
    void applyStyle();

    ChatMessage m_message;
    bool m_own;
    QLabel *m_content = nullptr;
    QLabel *m_time = nullptr;
    bool m_photoLoaded = false;
    qint64 m_pressedAt = -1;
};

} // namespace brisq::shared
