#pragma once

// How the rest of the application opens the appointment sheets.
#include <QDateTime>

class QWidget;

namespace brisq::app::appointment_sheet {

// The add sheet's content for a day (only its calendar date is used), for a host that shows
// it itself (the workspace's Ctrl+N).
QWidget *addAppointmentSheet(const QDateTime &day);

// Gives the appointment card its "Modifier" action: the edit sheet of the card's appointment,
// over the card. Called once at start-up.
void linkEditSheetToCard();

} // namespace brisq::app::appointment_sheet
