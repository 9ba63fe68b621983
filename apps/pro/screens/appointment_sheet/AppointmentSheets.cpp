/*
 * Gives the rest of the app its two ways into the appointment sheets. The add sheet opens on the
 * given day, or on the salon's today, at that day's start. The card's edit hook opens the edit
 * sheet over the card and drops the returned task.
 */
#include "apps/pro/screens/appointment_sheet/AppointmentSheets.h"

#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/appointment_sheet/EditAppointmentSheet.h"
#include "apps/pro/utils/SalonDay.h"

namespace brisq::app::appointment_sheet {

QWidget *addAppointmentSheet(std::optional<QDate> day)
{
    const QDate booked = day.value_or(salonToday(QStringLiteral("AddAppointment.today")));
    return new AddAppointmentSheet(booked.startOfDay());
}

void linkEditSheetToCard()
{
    // Plain assignment, so a second call only replaces the hook with an identical one.
    appointmentCardHooks().edit = [](AppointmentCard *card) {
        // The card follows its row: it shows whatever the sheet changed by itself.
        [[maybe_unused]] QCoro::Task<void> editing =
            EditAppointmentSheet::open(card, card->appointment());
    };
}

} // namespace brisq::app::appointment_sheet
