#include "apps/pro/main/AppEntry.h"

#include "apps/pro/main/Bootstrap.h"
#include "apps/pro/theme/AppFontLoader.h"

#include <QVBoxLayout>
#include <QWidget>

namespace brisq::app {

void appMain(QWidget *content, platform::PluginRegistry &registry)
{
    // The plug-ins are reached through the active registry the host has just set.
    Q_UNUSED(registry);
    // The fonts come only from the application's own resources.
    const QStringList missing = loadAppFonts();
    if (!missing.isEmpty())
        qWarning().noquote() << QStringLiteral("Fonts not loaded: ") + missing.join(u", ");
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new Bootstrap(content));
}

} // namespace brisq::app
