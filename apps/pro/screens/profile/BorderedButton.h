#pragma once

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

class QPainter;

namespace brisq::app::profile {

// A clickable rounded box with a thin border and a pointing cursor, on the surface (its hover
// colour while hovered): the desktop table's service rows, the shortcut cards, the sign-out
// row. A subclass paints its own marks over it in paintMarks.
class BorderedButton : public KitButton {
    Q_OBJECT
public:
    BorderedButton(double radius, QColor AppThemeColors::*hover, QSizePolicy::Policy vertical,
                   QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void paintMarks(QPainter &painter, const AppThemeColors &colors);

private:
    double m_radius;
    QColor AppThemeColors::*m_hover;
};

} // namespace brisq::app::profile
