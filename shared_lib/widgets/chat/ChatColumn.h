#pragma once

// The rows of a chat thread stacked top to bottom, a fixed gap apart inside a padding, and
// kept at the bottom while they are shorter than the column. The rows are placed here rather
// than by a box layout so that a row added at the end costs its own measure and placement:
// the rows above are not moved, and asking them their height again costs a look-up (their own
// layouts keep it for the width last asked). A change of width, or of a row's height (a theme
// change), moves the rows it concerns.
//
// Its size hint is the rows' height; a scroll area that resizes its widget follows it.
#include <QList>
#include <QWidget>

namespace brisq::shared {

class ChatColumn : public QWidget {
    Q_OBJECT
public:
    ChatColumn(int padding, int gap, QWidget *parent = nullptr);

    // Takes the row; it is placed under the last one and shown once control returns to the
    // event loop.
    void append(QWidget *row);
    // Deletes the rows from `count` on.
    void truncate(qsizetype count);
    const QList<QWidget *> &rows() const { return m_rows; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The rows' height changed.
    void heightHintChanged();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Placed {
        int top = 0; // from the first row's top
        int height = 0;
    };
    int heightOf(QWidget *row) const;
    int contentHeight() const;
    // Where the first row starts: under the padding, lower while the rows are short.
    int firstTop() const;
    // Measures again the rows from `first` on and moves those whose place changed.
    void placeFrom(qsizetype first);
    void placeRow(qsizetype index);
    void announceHeight();

    int m_padding;
    int m_gap;
    QList<QWidget *> m_rows;
    QList<Placed> m_placed; // at the same index
    int m_placedWidth = -1;
    int m_placedFirstTop = -1;
};

} // namespace brisq::shared
