#pragma once

#include "platform/plugins/Geolocation.h"

#include <QPointer>

#include <functional>

class QGeoPositionInfoSource;

namespace brisq::platform {

// Geolocation through QtPositioning's default source (GeoClue on desktops). No source, or a
// source without positioning methods, means the location service is off. Linux asks for
// location access (through GeoClue's agent) when a position is requested, so the permission
// reads "while in use" until the source reports an access error.
class QtGeolocation : public Geolocation {
    Q_OBJECT
public:
    // Makes the position source (parented to the given object), or returns nullptr.
    using SourceFactory = std::function<QGeoPositionInfoSource *(QObject *parent)>;

    explicit QtGeolocation(QObject *parent = nullptr);
    explicit QtGeolocation(SourceFactory factory, QObject *parent = nullptr);

    bool isServiceEnabled() override;
    LocationPermission checkPermission() override;
    QCoro::Task<LocationPermission> requestPermission() override;
    QCoro::Task<PositionResult>
    currentPosition(std::chrono::milliseconds timeLimit = defaultTimeLimit) override;
    bool openLocationSettings() override;

private:
    QGeoPositionInfoSource *source();

    SourceFactory m_factory;
    QPointer<QGeoPositionInfoSource> m_source;
    bool m_sourceTried = false;
};

} // namespace brisq::platform
