#pragma once

#include <QObject>

namespace brisq::platform {

// The count shown on the application's icon in the dock or launcher.
class LauncherBadge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // count 0 (or less) hides the badge. False when it could not be sent.
    virtual bool setCount(int count) = 0;
};

} // namespace brisq::platform
