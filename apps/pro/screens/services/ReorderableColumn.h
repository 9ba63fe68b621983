#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace brisq::app::services {

// The drag handle at the start of a reorderable line: three short strokes.
class DragHandle : public QWidget {
    Q_OBJECT
public:
    explicit DragHandle(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Lines stacked in a column that the user reorders by dragging their handle: while a handle is
// held, a mark shows where the line would land; on release `moved(from, to)` reports the move,
// `to` counted after the line's removal. The column itself does not move anything: its owner
// changes its data and gives the lines again.
class ReorderableColumn : public QWidget {
    Q_OBJECT
public:
    explicit ReorderableColumn(QWidget *parent = nullptr);

    // Replaces the lines; each line's handle starts its drag.
    void setLines(const QList<QWidget *> &lines, const QList<DragHandle *> &handles);
    int lineCount() const { return int(m_lines.size()); }
    QWidget *line(int index) const { return m_lines.value(index); }

    // Where a line dropped at `y` (in this widget) lands, counted after removing `from`.
    int dropIndex(int from, int y) const;

Q_SIGNALS:
    void moved(int from, int to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
    QList<QWidget *> m_lines;
    QList<DragHandle *> m_handles;
    int m_dragFrom = -1;
    int m_dropY = -1; // the mark's place while dragging
};

} // namespace brisq::app::services
