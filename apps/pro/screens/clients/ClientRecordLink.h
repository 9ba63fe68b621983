#pragma once

// Where the client record opens: a full page pushed on a navigator, from the appointment
// card's client row (the root navigator, the card closed first) and from the workspace.
#include <QCoroTask>
#include <QString>

#include <optional>

namespace brisq::ui {
class Navigator;
}

namespace brisq::app::clients {

// Pushes the record of the client; ownerId: the salon (or a member of it), none for the
// signed-in user's. Nothing without a navigator.
void pushClientRecord(ui::Navigator *navigator, QString clientId, std::optional<QString> ownerId);
// The same, answering once the record is closed (at once without a navigator).
QCoro::Task<void> showClientRecord(ui::Navigator *navigator, QString clientId,
                                   std::optional<QString> ownerId);

// Fills the appointment card's client row: it opens the record of the appointment's client in
// the appointment's salon.
void linkClientRecordToCard();

} // namespace brisq::app::clients
