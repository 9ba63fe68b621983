// Opens the host window on the offscreen platform with private user folders, closes it as
// soon as the event loop runs, and exits with the event loop's code: 0 when closing the window
// ended the program, 3 when the program was still running long after.
#include "host/AppDelegate.h"
#include "host/MainFlutterWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, (home.path() + QLatin1Char('/') + QLatin1String(var)).toUtf8());

    QApplication application(argc, argv);
    brisq::host::AppDelegate delegate(&application);
    brisq::host::MainFlutterWindow window(home.filePath(QStringLiteral("host.ini")),
                                          [](QWidget *, brisq::platform::PluginRegistry &) {});
    window.awakeFromNib();
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(30000, &application, [] { QCoreApplication::exit(3); });
    return application.exec();
}
