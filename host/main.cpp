#include "apps/pro/main/AppEntry.h"
#include "platform/plugins/PluginRegistry.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *content = new QWidget(&window);
    window.setCentralWidget(content);
    brisq::platform::PluginRegistry registry;
    brisq::app::appMain(content, registry);
    window.show();
    return app.exec();
}
