#pragma once

#include <QObject>
#include <QSysInfo>
#include <QVariantMap>

namespace brisq::platform {

// Facts about the machine. Registered for completeness; the application does not use it.
class DeviceInfo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QVariantMap info() const = 0;
};

// The machine as QSysInfo describes it.
class SystemDeviceInfo : public DeviceInfo {
    Q_OBJECT
public:
    using DeviceInfo::DeviceInfo;
    QVariantMap info() const override
    {
        return {
            {QStringLiteral("computerName"), QSysInfo::machineHostName()},
            {QStringLiteral("productName"), QSysInfo::prettyProductName()},
            {QStringLiteral("kernelType"), QSysInfo::kernelType()},
            {QStringLiteral("kernelVersion"), QSysInfo::kernelVersion()},
            {QStringLiteral("architecture"), QSysInfo::currentCpuArchitecture()},
        };
    }
};

} // namespace brisq::platform
