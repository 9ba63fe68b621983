#pragma once

#include "apps/pro/widgets/duruvav/DuruvavButton.h"

namespace brisq::app {

// A square button with an icon alone (st::iconButton) and a tooltip that is also its
// accessible name.
class DuruvavIconButton : public DuruvavButton {
    Q_OBJECT
public:
    DuruvavIconButton(Glyph icon, const QString &tooltip, QWidget *parent = nullptr)
        : DuruvavButton(st::iconButton, std::move(icon), {}, parent)
    {
        setToolTip(tooltip);
        setAccessibleName(tooltip);
    }
};

} // namespace brisq::app
