#include "apps/pro/theme/KitStyles.h"

#include "shared_lib/theme/AppFonts.h"

namespace brisq::app::st {

QFont FontStyle::font() const
{
    QFont font(shared::AppFonts::kSans);
    if (face == Face::Mono)
        font.setFamilies({shared::AppFonts::kMono});
    else if (face == Face::Serif)
        font.setFamilies({shared::AppFonts::kSerif});
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return font;
}

} // namespace brisq::app::st
