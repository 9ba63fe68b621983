#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace brisq::platform {

// Whether the application may show notifications: on this platform, whether the desktop
// offers a notification service at all (there is no separate permission to ask for).
enum class NotificationPermission { Granted, Unavailable };

// Local system notifications. A click on a notification (its default action) is reported as
// tapped() with the payload given to show().
class LocalNotifications : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    NotificationPermission permission() const
    {
        return isAvailable() ? NotificationPermission::Granted
                             : NotificationPermission::Unavailable;
    }

    // Shows a notification, replacing the one shown earlier with the same id. Returns at once
    // (false when no notification service is available); delivery failures are logged.
    // A null title or body counts as absent.
    virtual bool show(int id, const QString &title, const QString &body,
                      const std::optional<QString> &payload = std::nullopt) = 0;
    virtual void cancel(int id) = 0;

Q_SIGNALS:
    void tapped(const std::optional<QString> &payload);
};

} // namespace brisq::platform
