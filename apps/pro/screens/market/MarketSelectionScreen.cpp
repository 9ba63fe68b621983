#include "apps/pro/screens/market/MarketSelectionScreen.h"

namespace brisq::app {

MarketSelectionScreen::MarketSelectionScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MarketSelectionScreen"));
}

} // namespace brisq::app
