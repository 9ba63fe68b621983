#pragma once

// The rules of changing an existing appointment, apart from any screen: its stored length,
// whether a change moves it (which, for a client with an account, becomes a request to the
// client), and the overlap of a moved appointment with the person's other appointments.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace brisq::shared {

// The minutes an appointment lasts as stored: a whole number, or text holding one ("45");
// 30 for anything else.
int storedDurationMinutes(const QVariant &value);

// Whether the change moves the appointment (its start, to the minute) or changes its service.
// Its length and notes are not part of it.
bool changesLogistics(const QDateTime &storedStart, const QDateTime &newStart,
                      const QString &storedService, const QString &newService);

// Whether [start, start + minutes) overlaps one of the appointments `dayRows` (rows or legacy
// maps) other than `appointmentId`, only those of `employeeId` when it is not empty. Each row
// runs from its start for its stored duration; buffers are not counted and touching is free.
bool overlapsAnotherAppointment(const QVariantList &dayRows, const QString &appointmentId,
                                const QString &employeeId, const QDateTime &start, int minutes);

} // namespace brisq::shared
