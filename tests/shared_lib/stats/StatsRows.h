#pragma once

// Hand-made appointment rows for the statistics tests, dated on the salon's clock.
#include <QDateTime>
#include <QTimeZone>
#include <QVariantMap>

namespace brisq::test {

inline const QTimeZone kSalonZone("America/Costa_Rica");

// "2030-01-07T09:30" on the salon's clock, as rows carry it (UTC ISO-8601).
inline QString storedAt(const QString &salonWallClock)
{
    const QDateTime local = QDateTime::fromString(salonWallClock, Qt::ISODate);
    return QDateTime(local.date(), local.time(), kSalonZone).toUTC().toString(Qt::ISODateWithMs);
}

// An appointment row starting at `salonWallClock` with the given columns.
inline QVariantMap appointmentAt(const QString &salonWallClock, QVariantMap columns = {})
{
    columns.insert(QStringLiteral("appointment_date"), storedAt(salonWallClock));
    return columns;
}

} // namespace brisq::test
