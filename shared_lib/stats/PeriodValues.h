#pragma once

// What one appointment brings to its period's revenue and average basket: the one definition
// the dashboard's figures (PeriodStats), the trend charts and the detail screens share, so a
// card and the screen it opens show the same amount.
//
// Results period: a visit that took place ("confirmed", "completed", or no status) brings its
// price (missing 0) and is a basket; a no-show whose deposit was confirmed and is above 0
// brings that deposit (kept revenue) but is no basket; anything else brings nothing.
// Forecast period: every appointment not "cancelled" brings its price and is a basket.
// The average basket is the revenue divided by the baskets: kept deposits raise it, as they
// raise the revenue, without adding a visit.
#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared::stats {

enum class PeriodKind { Results, Forecast };

struct AppointmentValue {
    double revenue = 0;
    bool basket = false; // counted among the appointments the average divides by
};

// None when the appointment adds nothing to the period (not even an empty bucket).
std::optional<AppointmentValue> appointmentValueOf(const QVariantMap &row, PeriodKind kind);

// The row's `status`; a row without one reads as "confirmed".
QString appointmentStatusOf(const QVariantMap &row);

// A stored amount; `missing` when it is absent, not a number or not finite.
double storedAmountOr(const QVariant &value, double missing);

// A visit that took place: "confirmed", "completed", or a row without status.
bool isVisit(const QVariantMap &row);

// revenue ÷ baskets; 0 without a basket.
double averageBasket(double revenue, int baskets);

// One appointment that counts, placed on the salon's clock.
struct ValuedAppointment {
    QDateTime start; // in the salon's zone (the machine's without one)
    AppointmentValue value;
};

// The appointments of `rows` that count for the period, in the order given; rows without a
// readable `appointment_date` are left out.
QList<ValuedAppointment> valuedAppointmentsOf(const QVariantList &rows, PeriodKind kind,
                                              const std::optional<QTimeZone> &zone);

// A row's start on the salon's clock (the machine's without a zone); invalid when its
// `appointment_date` cannot be read.
QDateTime salonStartOfRow(const QVariantMap &row, const std::optional<QTimeZone> &zone);

// Whether a read that returned `rowCount` rows stopped at the row cap.
bool reachedRowCap(qsizetype rowCount);

} // namespace brisq::shared::stats
