#pragma once

#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QWidget>

namespace brisq::app {

// A full-width line of one pixel in the role's colour.
class RuleLine : public QWidget {
public:
    explicit RuleLine(ColorRole role, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole m_role;
};

} // namespace brisq::app
