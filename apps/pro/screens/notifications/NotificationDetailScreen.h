#pragma once

#include "shared_lib/services/ProNotificationsService.h"

#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace brisq::app {

class DuruvavIconButton;
class LoadStates;

// One notification in full: what happened, the appointment as it is stored now (read at
// opening; the notification's own fields stand in when there is none), the client with a
// link to their record, and the way to the agenda on the appointment's day. The app bar's
// action marks it read and closes the page; "Fermer" marks it read without waiting and
// closes.
class NotificationDetailScreen : public QWidget {
    Q_OBJECT
public:
    NotificationDetailScreen(QString notificationId, QVariantMap notificationData,
                             QWidget *parent = nullptr);

    // For the gallery: the page as it shows once the appointment (or none) was read, without a
    // backend.
    static NotificationDetailScreen *preview(QString notificationId, QVariantMap notificationData,
                                             std::optional<QVariantMap> appointment,
                                             QWidget *parent = nullptr);

    // For tests: whether the appointment was read (none: not read, or no row).
    const std::optional<QVariantMap> &appointment() const { return m_appointment; }
    bool loaded() const { return m_loaded; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Given {
        std::optional<QVariantMap> appointment;
    };
    NotificationDetailScreen(QString notificationId, QVariantMap notificationData,
                             std::optional<Given> given, QWidget *parent);

    QCoro::Task<void> load();
    void renderTitle();
    void renderContent();
    QCoro::Task<void> markReadAndClose();
    void closeAfterMarking();
    void close();

    QString m_id;
    QVariantMap m_data;
    bool m_read;
    shared::ProNotificationsService m_service;
    std::optional<QVariantMap> m_appointment;
    bool m_loaded = false;

    QLabel *m_title;
    DuruvavIconButton *m_markRead;
    LoadStates *m_body;
};

} // namespace brisq::app
