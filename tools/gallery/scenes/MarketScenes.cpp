// Market selection: the detected market proposed, and the full list opened.
#include "apps/pro/screens/market/MarketSelectionScreen.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace brisq;

namespace {

app::MarketSelectionScreen *marketScreen(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new app::MarketSelectionScreen;
    layout->addWidget(screen);
    return screen;
}

void expanded(QWidget *window)
{
    app::MarketSelectionScreen *screen = marketScreen(window);
    if (auto *change = screen->findChild<QPushButton *>(QStringLiteral("marketChangeButton")))
        change->click();
}

} // namespace

BRISQ_GALLERY_SCREEN(marketCollapsed, "market-selection-collapsed",
                     [](QWidget *w) { marketScreen(w); });
BRISQ_GALLERY_SCREEN(marketExpanded, "market-selection-expanded", expanded);
