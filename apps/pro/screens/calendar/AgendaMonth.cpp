/*
 * Adapts the month calendar widget to the agenda. The constructor passes callbacks that read
 * markers and unavailable days from m_state, so display() must replace m_state before it resets
 * the range and the page; the callbacks then read the new data.
 */
#include "apps/pro/screens/calendar/AgendaMonth.h"


namespace brisq::app {

namespace {

// How far the calendar reaches from today, both ways.
constexpr int kReachDays = 365;

} // namespace

AgendaMonthCalendar::AgendaMonthCalendar(CalendarPageActions actions, bool offerFormats,
                                         QWidget *parent)
    : DuruvavMonthCalendar(
          {
              .firstDay = {},
              .lastDay = {},
              .markerCount = [this](QDate day) { return m_state.markers.value(day); },
              .isEnabled = [this](QDate day) { return !m_state.unavailable.contains(day); },
              .onDayTap = actions.onDayTap,
              .onPageChanged = actions.onPage,
              .onFormatChanged = actions.onFormat,
              .offerFormats = offerFormats,
          },
          parent)
{
    setObjectName(QStringLiteral("agendaCalendar"));
}

void AgendaMonthCalendar::display(const CalendarPageState &state)
{
    m_state = state;
    // The range is re-centred on the state's today at every display, 365 days each way.
    setRange(state.today.addDays(-kReachDays), state.today.addDays(kReachDays));
    setState(state.focused, state.selected, state.today, state.format);
}

} // namespace brisq::app
