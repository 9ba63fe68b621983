#pragma once

// The chat with the client of one appointment over the whole window: a title of two lines
// ("Messagerie" and the client's name) with a close button, then the thread taking all the
// height. It follows the appointment's row live, as the card does, so the chat's state and the
// client-write switch follow the backend; the switch shows once the viewer's role says they may
// act on the appointment.
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "platform/ui/BottomSheet.h"

#include <QVariantMap>
#include <QWidget>

namespace brisq::shared {
class LiveAppointment;
}

namespace brisq::app {

class AppointmentChatThread;

class AppointmentChatScreen : public QWidget {
    Q_OBJECT
public:
    AppointmentChatScreen(QVariantMap appointment, AppointmentCardServices services,
                          QWidget *parent = nullptr);

    AppointmentChatThread *thread() const { return m_thread; }
    QString subtitle() const; // the client's name, or "Client inconnu"

private:
    void onRowChanged();
    QCoro::Task<void> readViewer(AppointmentCardServices::RoleReader readRole);

    QVariantMap m_appointment;
    shared::LiveAppointment *m_live = nullptr;
    AppointmentChatThread *m_thread;
};

// The sheet the page is shown in: the whole height the window allows.
ui::SheetOptions appointmentChatSheet();

} // namespace brisq::app
