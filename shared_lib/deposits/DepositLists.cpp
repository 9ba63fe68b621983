/*
 * Picks and orders the appointment rows the deposit screens show, reading each value from its
 * column first and then its legacy key through appointmentValue. inFlight and submitted decide
 * whether a row is kept and which group it joins. Each kept row is paired with its sort key in a
 * Keyed, so the date is parsed once rather than on every comparison. The pairs are then
 * stable-sorted and unwrapped back into plain rows. appointmentIdsOf reduces a list to its ids so
 * that callers can tell whether two lists differ.
 */
#include "shared_lib/deposits/DepositLists.h"

#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/utils/StoredInstant.h"

#include <algorithm>
#include <optional>

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;

std::optional<QDateTime> instantOf(const QVariantMap &row, QLatin1StringView column)
{
    return storedInstant(appointmentValue(row, column));
}

QString textOf(const QVariantMap &row, QLatin1StringView column)
{
    return appointmentValue(row, column).toString();
}

// The deposit's state; none reads as "pending" (as prepaymentStatusOf), from the column or its
// legacy key.
QString depositStatusOf(const QVariantMap &row)
{
    const QString status = textOf(row, appt::col::prepayment_status);
    return status.isEmpty() ? QString(appt::prepayment_status::pending) : status;
}

bool inFlight(const QVariantMap &row)
{
    const QVariant required = appointmentValue(row, appt::col::prepayment_required);
    // Only a real boolean true counts: a text "true" or a number 1 fails the meta type check and
    // leaves the row out.
    if (required.metaType().id() != QMetaType::Bool || !required.toBool())
        return false;
    const QString status = textOf(row, appt::col::status);
    if (status == appt::status::cancelled || status == appt::status::no_show)
        return false;
    const QString deposit = depositStatusOf(row);
    return deposit == appt::prepayment_status::pending ||
           deposit == appt::prepayment_status::submitted;
}

bool submitted(const QVariantMap &row)
{
    return depositStatusOf(row) == appt::prepayment_status::submitted;
}

// A row with the key it sorts by, read once.
struct Keyed {
    QDateTime key;
    QVariantMap row;
};

void sortByKey(QList<Keyed> &rows)
{
    // A stable sort keeps rows with equal keys in the order they came in, so two deposits sharing
    // a deadline do not swap places between reads.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
}

QVariantList rowsOf(const QList<Keyed> &keyed)
{
    QVariantList out;
    out.reserve(keyed.size());
    for (const Keyed &k : keyed)
        out.append(k.row);
    return out;
}

} // namespace

PendingDeposits pendingDepositsOf(const QVariantList &rows, const QDateTime &now)
{
    QList<Keyed> toReview;
    QList<Keyed> awaiting;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        if (!inFlight(row))
            continue;
        // A row without a deadline sorts by its start. A row with neither sorts as due right now,
        // so it lands among the rows due at this moment rather than at either end.
        const QDateTime key = instantOf(row, appt::col::prepayment_deadline)
                                  .value_or(instantOf(row, appt::col::appointment_date).value_or(now));
        (submitted(row) ? toReview : awaiting).append(Keyed{key, row});
    }
    sortByKey(toReview);
    sortByKey(awaiting);
    return {rowsOf(toReview), rowsOf(awaiting)};
}

QVariantList urgentPrepaymentsOf(const QVariantList &rows, const RoleInfo &member,
                                 const QDateTime &now)
{
    // The bound is exclusive: with now at 10:00, a start at 09:59 the next day is urgent, but one
    // at exactly 10:00 the next day is not. A row with no readable start is never kept.
    const QDateTime limit = now.addSecs(24 * 3600);
    QList<Keyed> urgent;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        // The cheap text checks come before mayActOnAppointment, so the rights check runs only on
        // rows that qualify.
        if (textOf(row, appt::col::status) != appt::status::confirmed || !submitted(row) ||
            !mayActOnAppointment(member, row))
            continue;
        const std::optional<QDateTime> start = instantOf(row, appt::col::appointment_date);
        if (start && *start < limit)
            urgent.append(Keyed{*start, row});
    }
    sortByKey(urgent);
    return rowsOf(urgent);
}

QStringList appointmentIdsOf(const QVariantList &rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const QVariant &row : rows)
        ids.append(appointmentValue(row.toMap(), appt::col::id).toString());
    return ids;
}

} // namespace brisq::shared
