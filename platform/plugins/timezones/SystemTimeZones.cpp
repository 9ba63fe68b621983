/*
 * Resolves zone names against the system's tz database, giving the fallback zone for the machine
 * and an invalid zone for callers' unknown names.
 */
#include "platform/plugins/timezones/SystemTimeZones.h"

namespace brisq::platform {

SystemTimeZones::SystemTimeZones(QObject *parent)
    : SystemTimeZones([] { return QTimeZone::systemTimeZoneId(); }, parent)
{
}

SystemTimeZones::SystemTimeZones(MachineZone machineZone, QObject *parent)
    : TimeZones(parent)
    , m_machineZone(std::move(machineZone))
{
}

QByteArray SystemTimeZones::localZoneId() const
{
    // A missing source, a blank name or a name tzdata does not know all end in fallbackZoneId().
    const QByteArray id = m_machineZone ? m_machineZone().trimmed() : QByteArray();
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id))
        return fallbackZoneId();
    return id;
}

QTimeZone SystemTimeZones::zone(const QByteArray &ianaId) const
{
    if (ianaId.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(ianaId))
        return {};
    return QTimeZone(ianaId);
}

} // namespace brisq::platform
