#pragma once

#include "platform/plugins/TimeZones.h"

#include <functional>

namespace brisq::platform {

// Time zones from the system's tzdata through QTimeZone. The machine's zone is
// QTimeZone::systemTimeZoneId(); an empty or unknown name gives the fallback zone.
class SystemTimeZones : public TimeZones {
    Q_OBJECT
public:
    using MachineZone = std::function<QByteArray()>;

    // machineZone: where the machine's zone name comes from (tests give their own).
    explicit SystemTimeZones(QObject *parent = nullptr);
    explicit SystemTimeZones(MachineZone machineZone, QObject *parent = nullptr);

    QByteArray localZoneId() const override;
    QTimeZone zone(const QByteArray &ianaId) const override;

private:
    MachineZone m_machineZone;
};

} // namespace brisq::platform
