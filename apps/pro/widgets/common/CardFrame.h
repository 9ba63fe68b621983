#pragma once

#include <QColor>
#include <QWidget>

namespace brisq::app {

// Paints the rounded card behind a day panel, a rule row or a question row: the fill and a
// one-pixel border line (st::availability.panelRadius).
void paintCard(QWidget *widget, const QColor &fill);

// A rounded bordered card on the surface, for weekday cards and question rows.
class CardFrame : public QWidget {
    Q_OBJECT
public:
    explicit CardFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
