#include "tools/gallery/GalleryStage.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/providers/AppProviders.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "platform/ui/AnimationClock.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/providers/MarketProvider.h"

#include <QCoreApplication>

namespace brisq::gallery {

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QCoro::Task<void> loadMarket(shared::MarketProvider **market, QString *error, bool *done)
{
    try {
        *market = co_await shared::MarketProvider::load();
    } catch (const std::exception &failure) {
        *error = QStringLiteral("no market holder: ") + QString::fromUtf8(failure.what());
    }
    *done = true;
}

// Screens find a market holder, as in the application; its choices stay in memory.
QString installMarket(std::unique_ptr<shared::MarketProvider> *holder)
{
    shared::MarketProvider *market = nullptr;
    QString error;
    bool done = false;
    loadMarket(&market, &error, &done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    holder->reset(market);
    app::AppProviders::installMarket(market);
    return error;
}

} // namespace

GalleryStage::GalleryStage()
    : m_registry(std::make_unique<platform::PluginRegistry>())
{
    const QStringList missingFonts = app::loadAppFonts();
    if (!missingFonts.isEmpty()) {
        m_error = QStringLiteral("fonts not loaded: ") + missingFonts.join(QStringLiteral(", "));
        return;
    }
    ui::AnimationClock::instance()->setFrozen(true, 275); // a quarter into the loader's cycle
    m_registry->registerPlugin(QStringLiteral("MemoryPreferences"),
                               new platform::MemoryPreferences);
    platform::PluginRegistry::setActive(m_registry.get());
    m_error = installMarket(&m_market);
    if (m_error.isEmpty())
        m_theme = std::make_unique<app::ThemeProvider>();
}

GalleryStage::~GalleryStage()
{
    m_theme.reset();
    app::AppProviders::installMarket(nullptr);
    m_market.reset();
    if (platform::PluginRegistry::active() == m_registry.get())
        platform::PluginRegistry::setActive(nullptr);
}

std::unique_ptr<QWidget> GalleryStage::show(const GalleryScene &scene, QSize size, bool dark,
                                            bool french) const
{
    m_theme->setDark(dark);
    m_theme->finishBlend(); // the clock is frozen: no blend to watch
    const QString market = french ? QStringLiteral("ci") : QStringLiteral("cr");
    app::AppLanguage::instance()->setMarketId(market);
    // The market holder too (currency, phone prefix, regions): a scene that changes it must not
    // leave its market to the pictures after it. Setting a known market finishes at once.
    if (m_market) {
        [[maybe_unused]] QCoro::Task<void> marketSet = m_market->setMarket(market);
    }
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    window->resize(size);
    ui::OverlayHost::install(window.get());
    scene.build(window.get());
    window->show();
    settle();
    return window;
}

} // namespace brisq::gallery
