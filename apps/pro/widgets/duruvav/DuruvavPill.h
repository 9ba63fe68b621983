#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// A filter chip in st::pill. Selected: the sky fill and the label in onSky,
// weight 600; otherwise a one-pixel border and the label in textSecondary, weight 500.
// clicked() is its tap.
class DuruvavPill : public KitButton {
    Q_OBJECT
public:
    DuruvavPill(const QString &label, bool selected, double fontSize = st::pill.font.size,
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
