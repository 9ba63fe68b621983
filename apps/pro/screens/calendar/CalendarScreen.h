#pragma once

#include "apps/pro/screens/calendar/AgendaCompactView.h"
#include "apps/pro/screens/calendar/AgendaDesktopView.h"
#include "apps/pro/screens/calendar/CalendarController.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/sharing/AvailabilityShareChoice.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace brisq::app {

class CoachMarkTour;
struct CoachMarkStep;
class DuruvavButton;
class DuruvavLayout;
class PrivateNoteReader;

// Who looks at the agenda, as its rules read it: the signed-in person, the role, the
// providers and the salon's zone.
agenda::Viewer viewerOf(const CalendarController &agenda);

// The hour grid's part of the desktop agenda for `days`: each day, its blocks (the
// appointment `selectedId` marked, a tap running onTap), the days closed all day, and the
// hours the blocks need.
void fillGrid(AgendaDesktopState &state, const CalendarController &agenda, AgendaDays days,
              const QString &selectedId, const std::function<void(QVariantMap)> &onTap);

// All the hour grid of `days` is built from (with fillGrid's selected appointment): when it
// equals what the grid was last built from, the grid already shows it. A load starting or the
// chat badges being counted change none of it; rows read again change it only when they differ.
struct AgendaGridSource {
    CalendarController::View view = CalendarController::View::Week;
    AgendaDays days;
    QList<QVariantList> events; // per day, as the controller holds them
    QList<QVariantList> rules;  // per day, the unavailability rules
    QList<bool> closed;         // per day, closed all day
    QString userId;
    bool isOwner = false;
    QList<ProviderChoice> providers;
    std::optional<QTimeZone> zone;
    QString selectedId;
    QDate today;
    QDate selectedDay;
    bool dark = false; // the blocks' tones are the theme's
    bool operator==(const AgendaGridSource &) const = default;
};
AgendaGridSource gridSourceOf(const CalendarController &agenda, AgendaDays days,
                              const QString &selectedId);

// The agenda: the workspace's Calendar section, and the page a notification opens. In the
// desktop workspace (DuruvavLayout::isDesktopOf) it is the desktop agenda (day, week and month,
// the legend or the selected appointment beside it); on a narrow window or outside the
// workspace, the month calendar with the selected day's list. Both read one CalendarController.
// Tapping an appointment opens its card (on a wide desktop a grid block is first selected and
// shown in the side panel); the agenda reloads when the card or the add sheet closes.
class CalendarScreen : public QWidget {
    Q_OBJECT
public:
    explicit CalendarScreen(CalendarOptions options = {}, QWidget *parent = nullptr);

    CalendarController *controller() const { return m_agenda; }
    AgendaDesktopView *desktopView() const { return m_desktop; }
    AgendaCompactView *compactView() const { return m_compact; }
    bool showsDesktop() const { return m_desktopFace; }
    QString selectedAppointmentId() const { return m_selectedAppointmentId; }
    // The screen's guided tour (the share button), offered once the first range is loaded.
    CoachMarkTour *tour() const { return m_tour; }
    // The share button of the face and orientation shown, or nullptr without sharing.
    DuruvavButton *shareButton() const;

    // Opens the agenda on the appointment's day (in the salon's zone) with the appointment
    // selected, and its card once that day is loaded.
    void openAt(const QDateTime &start, const QString &appointmentId);

    // What each face shows for the controller's state.
    AgendaDesktopState desktopState();
    AgendaCompactState compactState() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AgendaActions actions();
    // What the share sheet is opened with: the selected day, the role, staff and services.
    shared::AvailabilityShareContext shareContext() const;
    void chooseFace();
    // The first-run tour's targets are the widgets of the face shown.
    void attachTourAnchors();
    QList<CoachMarkStep> tourSteps() const;
    void showFace(QWidget *face);
    void render();
    // The desktop face's state but the grid's days, blocks and hours.
    AgendaDesktopState desktopStateBesideGrid();
    // The grid of `days` as fillGrid builds it, a tap on a block selecting or opening it.
    void addGrid(AgendaDesktopState &state, AgendaDays days);
    CalendarPageState calendarState(DuruvavMonthCalendar::Format format) const;
    DayListState dayListState() const;
    bool mayAdd() const;
    void tapBlock(const QVariantMap &appointment);
    // The appointment of the side panel (empty: none), whose private note is then read.
    void selectAppointment(const QString &appointmentId);
    void chooseProviderChip(const QString &value);
    void openAppointment(const QVariantMap &appointment);
    std::optional<QVariantMap> selectedAppointment() const;
    QCoro::Task<void> showCard(QVariantMap appointment);
    QCoro::Task<void> addAppointment();
    QCoro::Task<void> shareAvailability();

    shared::AppointmentService m_appointments; // before the controller takes the options
    CalendarController *m_agenda;
    QStackedWidget *m_faces;
    AgendaDesktopView *m_desktop;
    AgendaCompactView *m_compact;
    QPointer<DuruvavLayout> m_layout;
    CoachMarkTour *m_tour;
    bool m_desktopFace = false;
    QString m_selectedAppointmentId;
    PrivateNoteReader *m_selectedNote;
    // What the desktop grid was last set from; none: to be set at the next render.
    std::optional<AgendaGridSource> m_gridShownFrom;
};

} // namespace brisq::app
