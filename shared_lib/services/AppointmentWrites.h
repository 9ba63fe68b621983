#pragma once

// The one way the services change an existing appointment row: by its id, tried again on
// network trouble, and failing when the backend changed nothing. An update that row security
// refuses matches no row and is not an error on the wire; taking it for success would tell the
// user that a cancellation or a deposit decision happened when it did not.
//
//   co_await updateAppointmentRow(db, id, values);   // AppointmentNotChangedError: nothing written
#include "platform/backend_client/SupabaseClient.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

namespace brisq::shared {

// Fails with AppointmentNotChangedError when no row was changed (the appointment is gone, or
// the signed-in professional may not change it), with SlotTakenException, GroupSlotFullException
// or GroupAlreadyBookedException when the backend refuses the time, else with the backend's
// failure.
QCoro::Task<void> updateAppointmentRow(backend::SupabaseClient &db, QString appointmentId,
                                       QVariantMap values);

// The same write, made only while the row's `column` still holds `expected`, in one statement:
// of two writers racing on the same row, one changes it and the other finds nothing to change.
// True when the row was changed; false when nothing was (gone, not the user's to change, or
// `column` no longer holds `expected`).
QCoro::Task<bool> updateAppointmentRowWhile(backend::SupabaseClient &db, QString appointmentId,
                                            QVariantMap values, QString column, QString expected);

} // namespace brisq::shared
