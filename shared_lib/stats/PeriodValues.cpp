/*
 * Decides, row by row, what an appointment brings to a period's revenue and basket count, and
 * places counted rows on the salon's clock. appointmentValueOf reads the status through
 * appointmentStatusOf and the amounts through storedAmountOr. valuedAppointmentsOf and
 * salonStartOfRow both read `appointment_date` with parseStoredInstant, so a row is dropped by
 * both or by neither. Nothing is kept between calls.
 */
#include "shared_lib/stats/PeriodValues.h"

#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/stats/AppointmentKeys.h"

#include <cmath>

namespace brisq::shared::stats {

namespace appt = tables::appointments;

// A stored NaN or infinity falls back to `missing`, so one bad amount cannot turn a whole period's
// revenue into NaN or infinity.
double storedAmountOr(const QVariant &value, double missing)
{
    const std::optional<double> number = detail::storedNumber(value);
    return number && std::isfinite(*number) ? *number : missing;
}

QString appointmentStatusOf(const QVariantMap &row)
{
    const QVariant status = row.value(appointmentKeys().status);
    return detail::storedNull(status) ? QString(appt::status::confirmed) : status.toString();
}

bool isVisit(const QVariantMap &row)
{
    const QString status = appointmentStatusOf(row);
    return status == appt::status::confirmed || status == appt::status::completed;
}

std::optional<AppointmentValue> appointmentValueOf(const QVariantMap &row, PeriodKind kind)
{
    const AppointmentKeys &col = appointmentKeys();
    // A forecast books every appointment except a cancelled one, and each is a basket even at
    // price 0: a "pending" row without price gives {0, true} and lowers the average.
    if (kind == PeriodKind::Forecast) {
        if (appointmentStatusOf(row) == appt::status::cancelled)
            return std::nullopt;
        return AppointmentValue{storedAmountOr(row.value(col.price), 0), true};
    }
    if (isVisit(row))
        return AppointmentValue{storedAmountOr(row.value(col.price), 0), true};
    // Example: a no-show with a confirmed deposit of 20 gives {20, false}, which adds 20 to
    // revenue and nothing to the basket count. A deposit of 0, or a missing one, gives nothing.
    if (appointmentStatusOf(row) == appt::status::no_show &&
        row.value(col.prepaymentStatus).toString() == appt::prepayment_status::confirmed) {
        const double deposit = storedAmountOr(row.value(col.prepaymentAmount), 0);
        if (deposit > 0)
            return AppointmentValue{deposit, false};
    }
    return std::nullopt;
}

double averageBasket(double revenue, int baskets)
{
    // Example: revenue 150 over 3 baskets gives 50. Revenue 20 from a kept deposit alone has 0
    // baskets and gives 0, not a division by zero.
    return baskets > 0 ? revenue / baskets : 0.0;
}

QList<ValuedAppointment> valuedAppointmentsOf(const QVariantList &rows, PeriodKind kind,
                                              const std::optional<QTimeZone> &zone)
{
    const QString &dateKey = appointmentKeys().appointmentDate;
    QList<ValuedAppointment> valued;
    valued.reserve(rows.size());
    SalonClock clock(zone);
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        // Valuing comes before parsing, so rows that count for nothing skip the date parse. A
        // counted row with an unreadable date is still dropped.
        const std::optional<AppointmentValue> counted = appointmentValueOf(row, kind);
        if (!counted)
            continue;
        const QDateTime instant = parseStoredInstant(row.value(dateKey));
        if (!instant.isValid())
            continue;
        valued.append({clock.at(instant), *counted});
    }
    return valued;
}

QDateTime salonStartOfRow(const QVariantMap &row, const std::optional<QTimeZone> &zone)
{
    const QDateTime instant = parseStoredInstant(row.value(appointmentKeys().appointmentDate));
    // An invalid QDateTime is the only sign of an unreadable date, so callers must test isValid.
    return instant.isValid() ? atSalon(instant, zone) : QDateTime();
}

bool reachedRowCap(qsizetype rowCount)
{
    // A read that returns exactly the cap counts as cut, because it cannot show whether more rows
    // existed.
    return rowCount >= appointmentRowCap;
}

} // namespace brisq::shared::stats
