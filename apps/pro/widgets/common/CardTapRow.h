#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// A row that can be tapped and holds a layout of its own; tinted while hovered.
class CardTapRow : public KitButton {
    Q_OBJECT
public:
    explicit CardTapRow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
