#pragma once

#include "apps/pro/screens/calendar/CalendarController.h"

#include <QCoroTask>
#include <QWidget>

namespace brisq::app {

class AgendaWeekView;
struct AgendaWeekState;

// The workspace's Calendar section: the agenda's state shown as the week of the selected day
// in the hour grid, with the provider and service filters. Tapping an appointment selects it
// and opens its card; the agenda reloads when the card closes.
class CalendarScreen : public QWidget {
    Q_OBJECT
public:
    explicit CalendarScreen(CalendarOptions options = {}, QWidget *parent = nullptr);

    CalendarController *controller() const { return m_agenda; }
    AgendaWeekView *view() const { return m_view; }
    QString selectedAppointmentId() const { return m_selectedAppointmentId; }

    // What the grid shows for the controller's state (the week, the filters, the blocks).
    AgendaWeekState weekState();

private:
    void render();
    void shift(int weeks);
    void chooseProvider(const QString &value);
    void openAppointment(const QVariantMap &appointment);
    QCoro::Task<void> showCard(QVariantMap appointment);
    // The add sheet on the selected day (today when none); the agenda reloads when it closes.
    QCoro::Task<void> addAppointment();

    CalendarController *m_agenda;
    AgendaWeekView *m_view;
    QString m_selectedAppointmentId;
};

} // namespace brisq::app
