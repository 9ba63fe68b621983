#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace brisq::app {

// A row of equal cells separated by one-pixel vertical lines, inside a one-pixel border
// (st::strip); every cell is as tall as the tallest.
class DuruvavStrip : public QWidget {
    Q_OBJECT
public:
    explicit DuruvavStrip(const QList<QWidget *> &cells = {}, QWidget *parent = nullptr,
                          const st::StripStyle &style = st::strip);

    void addCell(QWidget *cell);
    QList<QWidget *> cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const st::StripStyle *m_style;
    QHBoxLayout *m_row;
    QList<QWidget *> m_cells;
};

} // namespace brisq::app
