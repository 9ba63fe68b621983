#pragma once

#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QWidget>

namespace brisq::app {

// A glyph alone, in a fixed square, painted in a colour read at paint time (so it follows
// theme changes): the small icons beside a field, a row or a filter.
class DuruvavGlyph : public QWidget {
    Q_OBJECT
public:
    DuruvavGlyph(Glyph glyph, int size, KitColor color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_glyph;
    KitColor m_color;
};

} // namespace brisq::app
