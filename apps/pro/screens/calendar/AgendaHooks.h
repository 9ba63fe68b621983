#pragma once

// Where the features the agenda opens but does not own plug in, once at start-up: the sheet
// that adds an appointment, and the sharing of a day's free slots as images.
//
//   agendaHooks().addAppointmentSheet = [](std::optional<QDate> day) {
//       return new AddAppointmentSheet(day);
//   };
//
// A hook left unset is not offered: no "Nouveau RDV" (nor its floating button), no share
// button.
#include <QDate>

#include <functional>
#include <optional>

class QWidget;

namespace brisq::app {

struct AgendaHooks {
    // The content of the sheet that adds an appointment on the day; none: now's date and time
    // (Ctrl+N). The agenda shows it in a sheet and reloads when it closes, saved or not.
    std::function<QWidget *(std::optional<QDate> day)> addAppointmentSheet;
    // Shares the free slots of the day, over the anchor's window.
    std::function<void(QWidget *anchor, QDate day)> shareAvailability;
};

// The process's hooks, empty until the features that fill them are linked in.
AgendaHooks &agendaHooks();

} // namespace brisq::app
