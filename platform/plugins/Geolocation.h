#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace brisq::platform {

struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
    double accuracyMeters = -1; // negative when unknown
    QDateTime timestamp;
};

// Either a position or the reason there is none.
struct PositionResult {
    std::optional<GeoPosition> position;
    QString error;
};

enum class LocationPermission { Denied, DeniedForever, WhileInUse, Always };

// The machine's position.
class Geolocation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static constexpr std::chrono::milliseconds defaultTimeLimit{10'000};

    virtual bool isServiceEnabled() = 0;
    virtual LocationPermission checkPermission() = 0;
    virtual QCoro::Task<LocationPermission> requestPermission() = 0;
    // The current position at the default accuracy; gives up after timeLimit with an error.
    virtual QCoro::Task<PositionResult>
    currentPosition(std::chrono::milliseconds timeLimit = defaultTimeLimit) = 0;
    // Opens the system's location settings; false when this desktop has none to open.
    virtual bool openLocationSettings() = 0;
};

} // namespace brisq::platform
