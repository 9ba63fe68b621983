#pragma once

// The appointment card of an appointment known only by its id (a notification, a link): it
// reads the row first, showing the loader, then the card; a failed read shows the connection
// message with a retry, and an id without a readable row says the appointment is not found.
#include "apps/pro/screens/appointment_card/AppointmentCard.h"

#include <QCoroTask>
#include <QWidget>

class QStackedLayout;

namespace brisq::app {

class AppointmentCardLoader : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Failed, Missing, Shown };

    explicit AppointmentCardLoader(QString appointmentId, AppointmentCard::Services services = {},
                                   QWidget *parent = nullptr);

    State state() const { return m_state; }
    AppointmentCard *card() const { return m_card; } // null until shown
    void retry();

Q_SIGNALS:
    void stateChanged(brisq::app::AppointmentCardLoader::State state);

private:
    QCoro::Task<void> load();
    void show(State state, QWidget *page);

    QString m_id;
    AppointmentCard::Services m_services;
    QStackedLayout *m_pages;
    State m_state = State::Loading;
    AppointmentCard *m_card = nullptr;
    bool m_loading = false;
};

} // namespace brisq::app
