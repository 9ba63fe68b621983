#pragma once

#include "apps/pro/screens/calendar/AgendaActions.h"
#include "apps/pro/screens/calendar/AgendaDayList.h"
#include "apps/pro/screens/calendar/AgendaLegend.h"
#include "apps/pro/screens/calendar/AgendaMonth.h"
#include "apps/pro/utils/PrivateNoteReader.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"

#include <QMap>
#include <QSet>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace brisq::app {

class AgendaDetailPanel;
class DuruvavButton;
class DuruvavDesktopHeader;
class DuruvavSegmented;
class LoadErrorView;

// The selected appointment of the side panel.
struct AgendaDetailState {
    QVariantMap appointment;
    QString workerName;
    int unread = 0;
    PrivateNoteState note; // read apart: the rows never carry it
    bool operator==(const AgendaDetailState &) const = default;
};

// What the desktop agenda shows, already in its widgets' terms.
struct AgendaDesktopState {
    CalendarController::View view = CalendarController::View::Week;
    QString rangeTitle;
    // The day and week grid.
    QList<QDate> days;
    QDate today;
    QDate selectedDay;
    int startHour = 8;
    int endHour = 20;
    QMap<QDate, QList<DuruvavGridEvent>> blocks;
    QSet<QDate> closedDays;
    // The grid already shows these days and blocks (left empty above): it is not set again.
    bool keepsGrid = false;
    // The month: its calendar and the selected day's list.
    CalendarPageState calendar;
    DayListState list;
    bool loadFailed = false;
    bool mayAdd = false;
    LegendState legend;
    std::optional<AgendaDetailState> detail;
    std::optional<QTimeZone> zone;
};

// The agenda of the desktop workspace: the header (the range between previous and next,
// "Aujourd'hui", the day / week / month switch, sharing, "Nouveau RDV"), the body (the hour
// grid of the day or the week, or the month calendar with the selected day's list, or the
// connection-lost view with a retry, which replaces the body whatever is in memory) and, from
// 904 pixels of width, the side panel: the providers' legend, or the selected appointment.
class AgendaDesktopView : public QWidget {
    Q_OBJECT
public:
    explicit AgendaDesktopView(AgendaActions actions, QWidget *parent = nullptr);

    void render(const AgendaDesktopState &state);
    // Whether the side panel is shown (the view is at least 904 wide).
    bool showsAside() const { return m_showsAside; }

    DuruvavTimeGrid *grid() const { return m_grid; }
    AgendaMonthCalendar *calendar() const { return m_calendar; }
    AgendaDayList *dayList() const { return m_list; }
    QWidget *body() const;
    AgendaDetailPanel *detailPanel() const { return m_detail; }
    DuruvavButton *newAppointmentButton() const { return m_new; }
    DuruvavButton *shareButton() const { return m_share; }
    DuruvavButton *helpButton() const { return m_help; }

Q_SIGNALS:
    void asideChanged(bool shown);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderTexts();
    void renderAside(const AgendaDesktopState &state);

    AgendaActions m_actions;
    DuruvavDesktopHeader *m_header;
    QLabel *m_range;
    DuruvavButton *m_today;
    DuruvavButton *m_previous;
    DuruvavButton *m_next;
    DuruvavSegmented *m_views = nullptr;
    DuruvavButton *m_share = nullptr;
    DuruvavButton *m_help = nullptr;
    DuruvavButton *m_new = nullptr;
    QStackedWidget *m_body;
    DuruvavTimeGrid *m_grid;
    QWidget *m_month;
    AgendaMonthCalendar *m_calendar;
    AgendaDayList *m_list;
    LoadErrorView *m_error;
    QWidget *m_asideLine;
    QStackedWidget *m_aside;
    AgendaLegend *m_legend;
    AgendaDetailPanel *m_detail = nullptr;
    std::optional<AgendaDetailState> m_shownDetail;
    bool m_showsAside = true;
    CalendarController::View m_view = CalendarController::View::Week;
};

} // namespace brisq::app
