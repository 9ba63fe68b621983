#pragma once

// How the rest of the application opens the appointment sheets.
#include <QDate>

#include <optional>

class QWidget;

namespace brisq::app::appointment_sheet {

// The add sheet's content for a day, or for the salon's today when none (Ctrl+N), for a host
// that shows it itself; the time of day is always chosen in the sheet.
QWidget *addAppointmentSheet(std::optional<QDate> day);

// Gives the appointment card its "Modifier" action: the edit sheet of the card's appointment,
// over the card. Called once at start-up.
void linkEditSheetToCard();

} // namespace brisq::app::appointment_sheet
