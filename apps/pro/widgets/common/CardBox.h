#pragma once

#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QWidget>

class QVBoxLayout;

namespace brisq::app {

// A rounded box filled with one colour, with an optional one-pixel border, holding a column.
class CardBox : public QWidget {
    Q_OBJECT
public:
    CardBox(KitColor fill, KitColor border, double radius, int padding, int spacing,
            QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitColor m_fill;
    KitColor m_border;
    double m_radius;
    QVBoxLayout *m_column;
};

} // namespace brisq::app
