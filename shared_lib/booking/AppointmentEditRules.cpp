/*
 * Decides what an edit changes and whether the edited time collides with the person's other
 * appointments. Durations read leniently, with 30 minutes as the default. Starts are compared
 * after cutting them to the whole minute in UTC. The overlap check walks a day's rows, read
 * through appointmentValue so that rows and legacy maps both work.
 */
#include "shared_lib/booking/AppointmentEditRules.h"

#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"

#include <QTimeZone>

#include <cmath>

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;

QDateTime toTheMinute(const QDateTime &instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    // Drops seconds and milliseconds: 10:00:45.300 and 10:00:10 compare equal.
    return QDateTime::fromMSecsSinceEpoch(ms - ms % 60000, Qt::UTC);
}

} // namespace

int storedDurationMinutes(const QVariant &value)
{
    // Non-finite numbers are skipped. Finite ones are truncated, so 45.9 gives 45; text is
    // trimmed, so " 45 " gives 45.
    if (const std::optional<double> number = detail::storedNumber(value);
        number && std::isfinite(*number))
        return int(std::trunc(*number));
    if (const std::optional<QString> text = detail::storedText(value)) {
        bool ok = false;
        const int parsed = text->trimmed().toInt(&ok);
        if (ok)
            return parsed;
    }
    return 30;
}

bool changesLogistics(const QDateTime &storedStart, const QDateTime &newStart,
                      const QString &storedService, const QString &newService)
{
    return toTheMinute(storedStart) != toTheMinute(newStart) || storedService != newService;
}

bool overlapsAnotherAppointment(const QVariantList &dayRows, const QString &appointmentId,
                                const QString &employeeId, const QDateTime &start, int minutes)
{
    // The interval is half-open. A row from 10:00 to 10:30 does not clash with a start of 10:30.
    const QDateTime end = start.addSecs(qint64(minutes) * 60);
    for (const QVariant &value : dayRows) {
        const QVariantMap row = value.toMap();
        // The appointment being edited never collides with its own stored row.
        if (appointmentValue(row, appt::col::id).toString() == appointmentId)
            continue;
        if (!employeeId.isEmpty() &&
            appointmentValue(row, appt::col::employee_id).toString() != employeeId)
            continue;
        const QDateTime rowStart =
            parseStoredInstant(appointmentValue(row, appt::col::appointment_date));
        // Rows with an unreadable start are ignored rather than treated as blocking.
        if (!rowStart.isValid())
            continue;
        const QDateTime rowEnd = rowStart.addSecs(
            qint64(storedDurationMinutes(appointmentValue(row, appt::col::duration))) * 60);
        if (start < rowEnd && end > rowStart)
            return true;
    }
    return false;
}

} // namespace brisq::shared
