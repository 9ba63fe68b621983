#pragma once

#include "apps/pro/screens/calendar/AgendaActions.h"
#include "apps/pro/screens/calendar/AgendaDayList.h"
#include "apps/pro/screens/calendar/AgendaMonth.h"
#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace brisq::app {

class AgendaFilterRow;
class DuruvavButton;
class DuruvavSkyFab;

// What the compact agenda shows.
struct AgendaCompactState {
    CalendarPageState calendar;
    DayListState list;
    QList<DuruvavChoice> providers; // empty: no provider chips
    QString selectedProvider;
    QList<DuruvavChoice> services; // empty: no service chips
    QString selectedService;
    bool mayAdd = false; // a member, on a day that is not unavailable
};

// The agenda on a narrow window or outside the workspace: the month calendar (month, two weeks
// or a week) with markers, the provider and service chips, and the selected day's list. Taller
// than wide, they stand one above the other under the "Agenda" header; wider than high, the
// calendar and the chips take a pane at the left and the day's list the rest, under the day's
// date and count. The floating button adds an appointment on the selected day. On a window too
// low for both, the calendar's part scrolls and the list keeps its share.
class AgendaCompactView : public QWidget {
    Q_OBJECT
public:
    explicit AgendaCompactView(AgendaActions actions, QWidget *parent = nullptr);

    void render(const AgendaCompactState &state);
    bool isLandscape() const { return m_landscape; }

    AgendaMonthCalendar *calendar() const { return m_calendar; }
    AgendaDayList *dayList() const { return m_list; }
    AgendaFilterRow *providerRow() const { return m_providers; }
    AgendaFilterRow *serviceRow() const { return m_services; }
    DuruvavSkyFab *addButton() const { return m_fab; }
    // The share button of the orientation shown (the header's in portrait, the day's in
    // landscape), or nullptr without sharing.
    DuruvavButton *shareButton() const { return m_landscape ? m_dayShare : m_share; }
    DuruvavButton *portraitShareButton() const { return m_share; }
    DuruvavButton *landscapeShareButton() const { return m_dayShare; }
    DuruvavButton *helpButton() const { return m_help; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class SideScroll;

    void arrange();
    int portraitSideHeight() const;
    void renderTexts();

    AgendaActions m_actions;
    bool m_landscape = false;
    std::optional<AgendaCompactState> m_state;
    QBoxLayout *m_main;
    SideScroll *m_side; // the header, the calendar and the filters
    QWidget *m_divider;
    QWidget *m_listPane;  // the day's header (landscape) and its list
    QWidget *m_header;
    QLabel *m_title;
    DuruvavButton *m_today;
    DuruvavButton *m_share = nullptr;
    DuruvavButton *m_help = nullptr;
    QWidget *m_dayHeader;
    QLabel *m_dayTitle;
    QLabel *m_dayCount;
    DuruvavButton *m_dayShare = nullptr;
    AgendaMonthCalendar *m_calendar;
    QWidget *m_filters;
    AgendaFilterRow *m_providers;
    AgendaFilterRow *m_services;
    AgendaDayList *m_list;
    DuruvavSkyFab *m_fab = nullptr;
};

} // namespace brisq::app
