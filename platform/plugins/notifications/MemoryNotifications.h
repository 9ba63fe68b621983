/*
 * Lets tests inspect shown and cancelled notifications through public lists; while available is
 * false nothing is shown.
 */
#pragma once

#include "platform/plugins/LocalNotifications.h"

#include <QList>

namespace brisq::platform {

// Substitute for tests: keeps what was shown; tap() plays a click on a shown notification.
class MemoryNotifications : public LocalNotifications {
    Q_OBJECT
public:
    struct Shown {
        int id = 0;
        QString title;
        QString body;
        std::optional<QString> payload;
    };
    using LocalNotifications::LocalNotifications;

    bool isAvailable() const override { return available; }
    bool show(int id, const QString &title, const QString &body,
              const std::optional<QString> &payload = std::nullopt) override
    {
        if (!available)
            return false;
        shown.append({id, title, body, payload});
        return true;
    }
    // Recorded even when unavailable or for an id never shown.
    void cancel(int id) override { cancelled.append(id); }
    // Emits tapped directly with any payload, whether or not it was shown.
    void tap(const std::optional<QString> &payload) { Q_EMIT tapped(payload); }

    bool available = true;
    QList<Shown> shown;
    QList<int> cancelled;
};

} // namespace brisq::platform
