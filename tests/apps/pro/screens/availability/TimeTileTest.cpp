#include "apps/pro/widgets/common/TimeTile.h"

#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

// At its own size a tile shows its whole caption and value: the painter elides a text wider
// than its room by any fraction of a pixel, so the room must be rounded up, never down.
TEST(TimeTile, ItsOwnSizeHoldsTheWholeCaptionAndValue)
{
    ASSERT_TRUE(loadAppFonts().isEmpty());
    struct Case {
        const char *caption;
        const char *value;
        TimeTile::Size size;
    };
    const Case cases[] = {
        {"Hora de inicio", "15:00", TimeTile::Size::Large},
        {"Heure de début", "15:00", TimeTile::Size::Large},
        {"Fecha", "miércoles 16 diciembre 2026", TimeTile::Size::Large},
        {"Ouverture", "08:00", TimeTile::Size::Large},
        {"Inicio", "12:30", TimeTile::Size::Small},
    };
    for (const Case &c : cases) {
        TimeTile tile(QString::fromUtf8(c.caption), QString::fromUtf8(c.value), c.size);
        tile.resize(tile.sizeHint());
        const QRect inner = tile.rect().marginsRemoved(st::availability.tilePadding);
        const QString caption = kit::labelText(tile.caption());
        EXPECT_EQ(QFontMetricsF(st::font::caption.font())
                      .elidedText(caption, Qt::ElideRight, inner.width())
                      .toStdString(),
                  caption.toStdString())
            << c.caption;
        const QFont valueFont = (c.size == TimeTile::Size::Large ? st::font::cardTitle
                                                                 : st::font::bodyStrong)
                                    .font();
        EXPECT_LE(QFontMetricsF(valueFont).horizontalAdvance(tile.value()), inner.width())
            << c.value;
    }
}
