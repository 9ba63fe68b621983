#pragma once

#include "platform/plugins/LauncherBadge.h"

#include <QList>

namespace brisq::platform {

// Substitute for tests: keeps every count it was given.
class MemoryLauncherBadge : public LauncherBadge {
    Q_OBJECT
public:
    using LauncherBadge::LauncherBadge;

    bool isAvailable() const override { return true; }
    bool setCount(int count) override
    {
        counts.append(count);
        return true;
    }

    QList<int> counts;
};

} // namespace brisq::platform
