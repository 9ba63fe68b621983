#pragma once

// The appointment card's rules that depend on nothing but the appointment, the viewer's right
// to act and the time: which actions show, which are enabled and why not, and the status's
// label and colour.
#include "apps/pro/theme/AppThemeColors.h"
#include "shared_lib/booking/AppointmentDetails.h"

#include <QDateTime>
#include <QString>

namespace brisq::app {

struct CardActionState {
    bool shown = false;
    bool enabled = false;
    QString tooltip; // why it is disabled; empty when enabled
};

struct CardActions {
    bool readOnlyNotice = false; // the viewer may only read: the notice instead of the actions
    CardActionState edit;
    CardActionState cancel;
    CardActionState offerFreedSlot;
    CardActionState noShow;
};

// permitted: the viewer may act on the appointment (mayActOnAppointment); false until known.
CardActions cardActionsOf(bool permitted, const shared::AppointmentDetails &appointment,
                          const QDateTime &now);

// "Confirmé", "Annulé", "Non présenté", "Terminé", else "En attente" (and their Spanish
// forms).
QString cardStatusText(const QString &status);
// success for a confirmed or completed appointment, danger when cancelled, else warning.
QColor AppThemeColors::*cardStatusColor(const QString &status);

// What the card says of an appointment whose row no longer exists.
QString appointmentGoneText();

// Whether the card shows its chat: a confirmed or completed appointment with an id.
bool cardShowsChat(const shared::AppointmentDetails &appointment);

// What the deposit section says: a proof to decide, a refund owed or made after a
// cancellation, a validated deposit, a refused proof, or a proof still awaited.
enum class DepositState { Submitted, RefundOwed, Refunded, Validated, Rejected, Awaited };
DepositState depositStateOf(const shared::AppointmentDetails &appointment);

} // namespace brisq::app
