#pragma once

#include <QObject>
#include <QVariantMap>

namespace brisq::platform {

// The core of the platform's service clients (analytics, crash reports, push, App Check):
// initialised once with the project's options before the others are used.
class PlatformCore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isInitialized() const = 0;
    // False (and nothing changes) when already initialised.
    virtual bool initialize(const QVariantMap &options) = 0;
    virtual QVariantMap options() const = 0;
};

} // namespace brisq::platform
