#pragma once

#include "apps/pro/widgets/duruvav/DuruvavButton.h"

namespace brisq::app {

// The secondary desktop button: a DuruvavButton in st::ghostButton (surface and border).
class DuruvavGhostButton : public DuruvavButton {
    Q_OBJECT
public:
    DuruvavGhostButton(Glyph icon, const QString &label, QWidget *parent = nullptr)
        : DuruvavButton(st::ghostButton, std::move(icon), label, parent)
    {
    }
};

} // namespace brisq::app
