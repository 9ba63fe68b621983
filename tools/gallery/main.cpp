// Renders every gallery scene in light and dark, French and Spanish, to PNG files:
//   brisq-gallery [output folder] [name filter]
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "platform/ui/AnimationClock.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/TapToUnfocus.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

using namespace brisq;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QCoro::Task<void> loadMarket(shared::MarketProvider **market, bool *done)
{
    try {
        *market = co_await shared::MarketProvider::load(QCoreApplication::instance());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "no market holder: %s\n", error.what());
    }
    *done = true;
}

// Screens find a market holder, as in the application; its choices stay in memory.
bool installMarket()
{
    shared::MarketProvider *market = nullptr;
    bool done = false;
    loadMarket(&market, &done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    app::AppProviders::installMarket(market);
    return market != nullptr;
}

bool render(const gallery::GalleryScene &scene, bool dark, bool french, const QDir &out)
{
    app::ThemeProvider::instance()->setDark(dark);
    app::ThemeProvider::instance()->finishBlend(); // the clock is frozen: no blend to watch
    app::AppLanguage::instance()->setMarketId(french ? QStringLiteral("ci") : QStringLiteral("cr"));
    QWidget window;
    window.setAutoFillBackground(true);
    window.resize(scene.size);
    ui::OverlayHost::install(&window);
    scene.build(&window);
    window.show();
    settle();
    const QPixmap picture = window.grab();
    const QString file =
        out.filePath(QStringLiteral("%1-%2-%3.png")
                         .arg(scene.name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                              french ? QStringLiteral("fr") : QStringLiteral("es")));
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    QTextStream(stdout) << file << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QDir out(args.value(1, QStringLiteral("gallery")));
    const QString filter = args.value(2);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    if (!app::loadAppFonts().isEmpty())
        return 1;
    ui::AnimationClock::instance()->setFrozen(true, 275); // a quarter into the loader's cycle
    platform::PluginRegistry registry;
    registry.registerPlugin(QStringLiteral("MemoryPreferences"), new platform::MemoryPreferences);
    platform::PluginRegistry::setActive(&registry);
    if (!installMarket())
        return 1;
    app::ThemeProvider theme;
    bool ok = true;
    for (const auto &scene : gallery::GalleryRegistry::scenes()) {
        if (!filter.isEmpty() && !scene.name.contains(filter))
            continue;
        for (const bool dark : {false, true}) {
            for (const bool french : {true, false})
                ok = render(scene, dark, french, out) && ok;
        }
    }
    return ok ? 0 : 1;
}
