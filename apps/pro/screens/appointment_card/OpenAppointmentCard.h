#pragma once

// How any screen opens the appointment card: in a bottom sheet over the anchor's overlay
// area. Each task ends when the sheet closes (the opener then reloads what it shows).
//
//   co_await openAppointmentCard(this, appointment);             // the map the screen holds
//   co_await openAppointmentCardById(this, notificationApptId);  // only the id is known
#include "platform/ui/BottomSheet.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace brisq::app {

// The sheet the card is shown in: the tallest one, the card scrolling inside it, so that
// sections appearing later (the actions once the role is known, a section following the row)
// never resize it.
ui::SheetOptions appointmentCardSheet();

QCoro::Task<void> openAppointmentCard(const QWidget *anchor, QVariantMap appointment,
                                      bool fromSeries = false);
QCoro::Task<void> openAppointmentCardById(const QWidget *anchor, QString appointmentId);

} // namespace brisq::app
