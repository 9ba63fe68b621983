#pragma once

#include <QWidget>

class QScrollArea;

namespace brisq::app {

// Two columns from 1,080 of width: the main one (scrolling, taking the rest of the width), a
// one-pixel line and the side one (scrolling, 352 wide, on the page background). Narrower:
// one scrolling column, the main part followed by the side part.
class DuruvavSplit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsMinWidth = 1080;
    static constexpr int kSideWidth = 352;

    DuruvavSplit(QWidget *main, QWidget *side, QWidget *parent = nullptr);

    bool isTwoColumns() const { return m_twoColumns; }
    static bool isTwoColumnsWidth(int width);
    QWidget *mainPart() const { return m_main; }
    QWidget *sidePart() const { return m_side; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange(bool twoColumns);

    QWidget *m_main;
    QWidget *m_side;
    QScrollArea *m_mainScroll;
    QScrollArea *m_sideScroll;
    QWidget *m_column = nullptr; // the one column of the narrow arrangement
    bool m_twoColumns = false;
    bool m_arranged = false;
};

} // namespace brisq::app
