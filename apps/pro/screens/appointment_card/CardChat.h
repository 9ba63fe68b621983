#pragma once

// The chat with the client of an appointment, as the card's section and the full-screen page
// show it: the shared chat view as the professional, with the texts, ready-made replies and
// photo picker of the application, and while the chat is open the switch that lets the client
// write, offered only to whom may act on the appointment. Whether the chat is open or
// archived, and the switch's position, follow the appointment's row: the switch never moves on
// its own tap, only when the row says so.
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QVBoxLayout;

namespace brisq::shared {
class MessagesService;
}

namespace brisq::app {

class AppointmentChatThread : public QWidget {
    Q_OBJECT
public:
    // follow: the view follows the appointment's messages (false: a still picture).
    AppointmentChatThread(QString appointmentId, bool follow, shared::MessagesService *messages,
                          bool expand, QWidget *parent = nullptr);

    // The appointment's row (or the map the opener has): the view is remade when the chat
    // opens, closes or is archived; the switch takes the row's value.
    void setRow(const QVariantMap &appointment);
    // Who reads the chat; none until known. The switch shows only to a viewer who may act on
    // the appointment (mayActOnAppointment): anyone else's turn would be refused.
    void setViewer(const std::optional<shared::RoleInfo> &viewer);
    // Remakes the view, for texts in another language.
    void rebuild();

    shared::AppointmentChatView *view() const { return m_view; }
    const std::optional<shared::RoleInfo> &viewer() const { return m_viewer; }
    DuruvavSwitchRow *clientWriteSwitch() const { return m_switch; }

private:
    QCoro::Task<void> setClientCanWrite(bool allowed);
    bool mayTurnSwitch() const;

    QString m_id;
    bool m_follow;
    shared::MessagesService *m_messages;
    bool m_expand;
    QVBoxLayout *m_column;
    QVariantMap m_row;
    std::optional<shared::RoleInfo> m_viewer;
    int m_state = -1; // open and archived as last shown; -1: nothing shown yet
    QPointer<shared::AppointmentChatView> m_view;
    QPointer<DuruvavSwitchRow> m_switch;
};

// The chat of the appointment over the whole window, following its row live.
QCoro::Task<void> openAppointmentChatScreen(QWidget *anchor, QVariantMap appointment,
                                            AppointmentCardServices services);

} // namespace brisq::app
