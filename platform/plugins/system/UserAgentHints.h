#pragma once

#include <QObject>
#include <QSysInfo>
#include <QVariantMap>

namespace brisq::platform {

// User-agent client hints (platform, version, architecture). Registered for completeness; the
// application does not use them.
class UserAgentHints : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QVariantMap hints() const = 0;
};

// The hints as QSysInfo describes this machine.
class SystemUserAgentHints : public UserAgentHints {
    Q_OBJECT
public:
    using UserAgentHints::UserAgentHints;
    QVariantMap hints() const override
    {
        return {
            {QStringLiteral("platform"), QStringLiteral("Linux")},
            {QStringLiteral("platformVersion"), QSysInfo::kernelVersion()},
            {QStringLiteral("architecture"), QSysInfo::currentCpuArchitecture()},
            {QStringLiteral("model"), QString()},
            {QStringLiteral("mobile"), false},
        };
    }
};

} // namespace brisq::platform
