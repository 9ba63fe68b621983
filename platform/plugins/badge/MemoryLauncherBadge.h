#pragma once

#include "platform/plugins/LauncherBadge.h"

#include <QList>

namespace brisq::platform {

// Substitute for tests: keeps every count it was given. With available false it keeps nothing
// and says so (the stand-in used when no badge is registered).
class MemoryLauncherBadge : public LauncherBadge {
    Q_OBJECT
public:
    using LauncherBadge::LauncherBadge;

    bool isAvailable() const override { return available; }
    bool setCount(int count) override
    {
        if (!available)
            return false;
        counts.append(count);
        return true;
    }

    bool available = true;
    QList<int> counts;
};

} // namespace brisq::platform
