#pragma once

#include "apps/pro/theme/ColorPickerStyles.h"

#include <QColor>
#include <QWidget>

namespace brisq::app {

// A free colour chooser without alpha: a saturation (left to right) and value (top to bottom)
// area in the current hue over a hue strip. Dragging in either reports the new opaque colour.
// The hue is kept while the colour is grey or black, so moving back to colour keeps it.
class HueValuePicker : public QWidget {
    Q_OBJECT
public:
    explicit HueValuePicker(QWidget *parent = nullptr,
                            const st::ColorPickerStyle &style = st::colorPicker);

    QColor color() const;
    // From code: no report. A colour equal to the current one changes nothing.
    void setColor(const QColor &color);

    QRectF areaRect() const;
    QRectF hueRect() const;

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Drag { None, Area, Hue };
    void dragTo(QPointF point);

    const st::ColorPickerStyle *m_style;
    double m_hue = 0;        // 0-360
    double m_saturation = 0; // 0-1
    double m_value = 0;      // 0-1
    QColor m_given; // the colour set from code, shown as it is until the pro drags
    Drag m_drag = Drag::None;
};

} // namespace brisq::app
