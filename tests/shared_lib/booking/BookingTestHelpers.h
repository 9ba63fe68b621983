/*
 * Helpers shared by the booking tests: two fixed-offset zones, an ISO-text-to-UTC parser, a
 * builder of wall-clock times in a zone on a default Thursday, and converters that turn slots or
 * space-separated text into comparable label lists.
 */
#pragma once

// Small helpers of the booking tests: zones, instants and slot labels.
#include "shared_lib/booking/SlotArithmetic.h"

#include <QStringList>

namespace brisq::test {

inline const QTimeZone abidjan{"Africa/Abidjan"};       // UTC+0
inline const QTimeZone costaRica{"America/Costa_Rica"}; // UTC-6

inline QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

inline QDateTime wall(const QTimeZone &zone, int h, int m, QDate date = QDate(2024, 3, 14))
{
    return QDateTime(date, QTime(h, m), zone);
}

inline QStringList labels(const QList<shared::AvailableSlot> &slots)
{
    QStringList out;
    for (const auto &slot : slots)
        out.append(slot.label);
    return out;
}

inline QStringList split(const char *text)
{
    // Empty parts are skipped, so an empty expected text yields an empty list.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace brisq::test
