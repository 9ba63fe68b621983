#pragma once

#include "apps/pro/widgets/duruvav/DuruvavButton.h"

namespace brisq::app {

// The other way out of an authentication screen: a DuruvavButton in st::authSecondaryButton
// (full width, the palette's secondary fill and border, a leading icon).
//
//   auto *signup = new DuruvavSecondaryButton(auth::personAddGlyph(), label);
class DuruvavSecondaryButton : public DuruvavButton {
    Q_OBJECT
public:
    DuruvavSecondaryButton(Glyph leadingIcon, const QString &label, QWidget *parent = nullptr)
        : DuruvavButton(st::authSecondaryButton, std::move(leadingIcon), label, parent)
    {
    }
};

} // namespace brisq::app
