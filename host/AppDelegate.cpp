#include "host/AppDelegate.h"

#include <QApplication>

namespace brisq::host {

AppDelegate::AppDelegate(QApplication *application)
    : QObject(application)
{
    application->setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

} // namespace brisq::host
