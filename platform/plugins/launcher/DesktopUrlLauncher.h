#pragma once

#include "platform/plugins/UrlLauncher.h"

namespace brisq::platform {

// Links opened through QDesktopServices (xdg-open or the desktop portal).
class DesktopUrlLauncher : public UrlLauncher {
    Q_OBJECT
public:
    using UrlLauncher::UrlLauncher;

    // An absolute, valid URL; the desktop decides what opens it.
    bool canLaunch(const QUrl &url) const override;
    bool launch(const QUrl &url) override;
};

} // namespace brisq::platform
