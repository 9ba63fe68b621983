#pragma once

#include "platform/plugins/UrlLauncher.h"

#include <QList>

namespace brisq::platform {

// Substitute for tests: keeps the links it was asked to open. With available false it opens
// nothing and says so (the stand-in used when no launcher is registered).
class MemoryUrlLauncher : public UrlLauncher {
    Q_OBJECT
public:
    using UrlLauncher::UrlLauncher;

    bool canLaunch(const QUrl &url) const override
    {
        return available && url.isValid() && !url.isRelative();
    }
    bool launch(const QUrl &url) override
    {
        if (!canLaunch(url))
            return false;
        launched.append(url);
        return true;
    }

    bool available = true;
    QList<QUrl> launched;
};

} // namespace brisq::platform
