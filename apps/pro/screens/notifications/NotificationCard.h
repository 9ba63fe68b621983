#pragma once

#include <QVariantMap>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace brisq::app {

class DuruvavButton;

// One notification of the list: the kind's tile, label and summary, the reason line of an
// automatic cancellation, the time and, for the owner, the staff member it concerns. Unread
// cards carry a dot; read ones are drawn faded. A tap emits tapped(); dragging the card
// toward the start past a share of its width, or its delete button, slides it out and emits
// dismissed() at once, then closes its space and emits collapsed().
class NotificationCard : public QWidget {
    Q_OBJECT
public:
    NotificationCard(QVariantMap notification, bool read, std::optional<QString> workerName,
                     QWidget *parent = nullptr);

    const QVariantMap &notification() const { return m_notification; }
    QString id() const;
    bool isRead() const { return m_read; }
    void setRead(bool read);
    // Shows the notification's current state (its row changed, a read mark, the staff name);
    // the same card, repainted only when something differs.
    void setContent(QVariantMap notification, bool read, std::optional<QString> workerName);
    // Sliding out after a swipe or the delete button: the card no longer stands for its row.
    bool isLeaving() const { return m_dismissing; }
    // The texts drawn, for tests: label, summary, reason, time and staff name.
    QStringList texts() const;
    // Starts the slide-out (what a swipe or the delete button does).
    void dismiss();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tapped();
    void dismissed();
    void collapsed(); // the slide-out is over and the card's space closed

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int contentHeight() const;
    void placeDeleteButton();
    void collapse();

    QVariantMap m_notification;
    bool m_read;
    std::optional<QString> m_worker;
    DuruvavButton *m_delete;
    std::optional<QPoint> m_pressAt;
    int m_dragOffset = 0;
    bool m_dragging = false;
    bool m_dismissing = false;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace brisq::app
