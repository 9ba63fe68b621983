/*
 * Reads two row columns whose absence has a meaning, giving back a fixed default through one
 * shared helper whenever the stored value is missing or empty.
 */
#include "shared_lib/constants/TableReaders.h"

#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"

namespace brisq::shared::tables {

namespace {
// A missing key and a stored empty text both give the fallback, as does any value whose toString()
// is empty.
QString textOr(const QVariantMap &row, QLatin1StringView key, QLatin1StringView fallback)
{
    const QString value = row.value(key).toString();
    return value.isEmpty() ? QString(fallback) : value;
}
} // namespace

QString professionalRoleOf(const QVariantMap &professional)
{
    return textOr(professional, professionals::col::role, professionals::role::employee);
}

QString prepaymentStatusOf(const QVariantMap &appointment)
{
    return textOr(appointment, appointments::col::prepayment_status,
                  appointments::prepayment_status::pending);
}

} // namespace brisq::shared::tables
