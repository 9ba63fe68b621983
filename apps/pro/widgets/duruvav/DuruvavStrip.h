#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace brisq::app {

// A row of equal cells separated by one-pixel vertical lines, inside a one-pixel border; every
// cell is as tall as the tallest.
class DuruvavStrip : public QWidget {
    Q_OBJECT
public:
    explicit DuruvavStrip(const QList<QWidget *> &cells = {}, QWidget *parent = nullptr);

    void addCell(QWidget *cell);
    QList<QWidget *> cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_row;
    QList<QWidget *> m_cells;
};

} // namespace brisq::app
