#include "apps/pro/main/EarlyBackendStart.h"
#include "host/AppDelegate.h"
#include "host/MainFlutterWindow.h"
#include "host/QuitSignals.h"
#include "platform/backend_client/common/ReplyMemory.h"

#include <QApplication>

int main(int argc, char **argv)
{
    brisq::backend::keepReplyMemoryForReuse();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brisqueval"));
    QApplication::setApplicationName(QStringLiteral("Brisqueval Pro"));
    QApplication::setDesktopFileName(QStringLiteral("brisqueval-pro"));
    // The backend's database is made or started while the window and the fonts are set up.
    brisq::app::startLocalBackendEarly();
    brisq::host::AppDelegate delegate(&application);
    // Ending the session (SIGTERM), Ctrl+C or a closed terminal quit as closing the window does.
    const brisq::host::QuitSignals quitSignals;
    brisq::host::MainFlutterWindow window;
    window.awakeFromNib();
    window.show();
    return application.exec();
}
