#pragma once

#include "apps/pro/theme/ColorPickerStyles.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>

namespace brisq::app {

// The material palette: its nineteen colours as round chips, and below them the ten shades of
// the chosen one with their labels ("50" … "900") and codes. Choosing a shade reports its
// colour; choosing a chip only shows its shades. It opens on the colour given: its colour and
// shade marked when the palette holds it.
class MaterialPalettePicker : public QWidget {
    Q_OBJECT
public:
    explicit MaterialPalettePicker(QWidget *parent = nullptr,
                                   const st::ColorPickerStyle &style = st::colorPicker);

    // From code: no report.
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    int selectedSwatch() const { return m_swatch; }

    QRectF chipRect(int swatch) const;
    QRectF shadeRect(int shade) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void colorPicked(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    double shadesTop() const;

    const st::ColorPickerStyle *m_style;
    QColor m_color;
    int m_swatch = 0;
};

} // namespace brisq::app
