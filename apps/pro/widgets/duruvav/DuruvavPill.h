#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// A filter chip: a pill (padding 11 × 5). Selected: the sky fill and the label in onSky,
// weight 600; otherwise a one-pixel border and the label in textSecondary, weight 500.
// clicked() is its tap.
class DuruvavPill : public KitButton {
    Q_OBJECT
public:
    DuruvavPill(const QString &label, bool selected, double fontSize = 12.5,
                QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    bool m_selected;
    double m_fontSize;
};

} // namespace brisq::app
