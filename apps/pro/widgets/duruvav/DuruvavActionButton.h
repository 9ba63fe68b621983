#pragma once

#include "apps/pro/widgets/duruvav/DuruvavButton.h"

namespace brisq::app {

// The primary desktop button: a DuruvavButton in st::actionButton (the sky fill).
class DuruvavActionButton : public DuruvavButton {
    Q_OBJECT
public:
    DuruvavActionButton(Glyph icon, const QString &label, QWidget *parent = nullptr)
        : DuruvavButton(st::actionButton, std::move(icon), label, parent)
    {
    }
};

} // namespace brisq::app
