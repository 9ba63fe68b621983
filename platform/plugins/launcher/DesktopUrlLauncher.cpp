/*
 * Opens a link with the desktop's default handler, refusing invalid or relative URLs before asking
 * the desktop.
 */
#include "platform/plugins/launcher/DesktopUrlLauncher.h"

#include <QDesktopServices>

namespace brisq::platform {

bool DesktopUrlLauncher::canLaunch(const QUrl &url) const
{
    return url.isValid() && !url.isRelative();
}

bool DesktopUrlLauncher::launch(const QUrl &url)
{
    return canLaunch(url) && QDesktopServices::openUrl(url);
}

} // namespace brisq::platform
