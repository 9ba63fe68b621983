#pragma once

#include "apps/pro/widgets/duruvav/DuruvavMonthCalendar.h"

#include <QDate>
#include <QMap>
#include <QSet>

#include <functional>
#include <optional>

namespace brisq::app {

// What the agenda's month calendar shows: the page, the selection, the markers (appointments
// per day) and the days a rule makes unavailable (they cannot be picked).
struct CalendarPageState {
    QDate focused;
    std::optional<QDate> selected;
    QDate today;
    DuruvavMonthCalendar::Format format = DuruvavMonthCalendar::Format::Month;
    QMap<QDate, int> markers;
    QSet<QDate> unavailable;
    bool operator==(const CalendarPageState &) const = default;
};

struct CalendarPageActions {
    std::function<void(QDate)> onDayTap;
    std::function<void(QDate)> onPage; // the new focused day
    std::function<void(DuruvavMonthCalendar::Format)> onFormat;
};

// The agenda's month calendar: a year back and a year ahead of today, reading what it shows
// from *state (given by display()).
class AgendaMonthCalendar : public DuruvavMonthCalendar {
    Q_OBJECT
public:
    AgendaMonthCalendar(CalendarPageActions actions, bool offerFormats, QWidget *parent = nullptr);

    void display(const CalendarPageState &state);
    const CalendarPageState &state() const { return m_state; }

private:
    CalendarPageState m_state;
};

} // namespace brisq::app
