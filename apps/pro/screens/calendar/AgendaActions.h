#pragma once

#include "apps/pro/screens/calendar/CalendarController.h"
#include "apps/pro/widgets/duruvav/DuruvavMonthCalendar.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace brisq::app {

// What the agenda's views ask of the screen. An action left empty is not offered.
struct AgendaActions {
    std::function<void(int delta)> onShift; // the desktop range: -1 back, +1 on
    std::function<void()> onToday;
    std::function<void(CalendarController::View)> onView;
    std::function<void(QDate)> onDayTap; // a grid column's header, a calendar day
    std::function<void(QDate)> onPage;   // the calendar's new focused day
    std::function<void(DuruvavMonthCalendar::Format)> onFormat;
    std::function<void(ProviderFilter)> onProvider;
    std::function<void(QString)> onProviderChip; // the compact views' provider chips
    std::function<void(QString)> onService;      // empty: every service
    std::function<void(QVariantMap)> onOpen;     // the appointment's card
    std::function<void()> onCloseDetail;
    std::function<void()> onOpenDetail;
    std::function<void()> onRetry;
    std::function<void()> onNewAppointment;
    std::function<void()> onShare;
    std::function<void()> onHelp; // replays the agenda's guided tour
};

} // namespace brisq::app
