#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimeZone>

namespace brisq::platform {

// The IANA time-zone database and the machine's zone.
class TimeZones : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Used when the machine's zone is unknown or not in the database.
    static QByteArray fallbackZoneId() { return QByteArrayLiteral("America/Costa_Rica"); }

    // The machine's IANA zone name, or fallbackZoneId().
    virtual QByteArray localZoneId() const = 0;
    // The zone of that name; invalid when the database does not know it.
    virtual QTimeZone zone(const QByteArray &ianaId) const = 0;
    QTimeZone localZone() const { return zone(localZoneId()); }
};

} // namespace brisq::platform
