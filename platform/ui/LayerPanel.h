#pragma once

#include <QWidget>

namespace brisq::ui {

// The surface a layer's content sits on: filled with the theme's surface colour, with the
// rounded corners and border its layer kind asks for.
class LayerPanel : public QWidget {
    Q_OBJECT
public:
    explicit LayerPanel(QWidget *parent = nullptr);
    void setCorners(qreal topRadius, qreal bottomRadius);
    void setBordered(bool bordered);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    qreal m_top = 0;
    qreal m_bottom = 0;
    bool m_bordered = false;
};

} // namespace brisq::ui
