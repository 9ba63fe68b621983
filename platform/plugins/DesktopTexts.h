#pragma once

#include <QLocale>
#include <QString>

namespace brisq::platform {

// The few texts the desktop plug-ins show themselves (dialog buttons, the notification's
// default action) follow the machine's language: French when it is French, Spanish otherwise,
// like the application's start-up error screen.
inline QString desktopText(const char *french, const char *spanish)
{
    return QString::fromUtf8(QLocale().language() == QLocale::French ? french : spanish);
}

} // namespace brisq::platform
