#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QWidget>

class QScrollArea;

namespace brisq::app {

// Two columns from 1,080 of width: the main one (scrolling, taking the rest of the width), a
// one-pixel line and the side one (scrolling, 352 wide, on the page background), as st::split
// gives them. Narrower: one scrolling column, the main part followed by the side part.
class DuruvavSplit : public QWidget {
    Q_OBJECT
public:
    DuruvavSplit(QWidget *main, QWidget *side, QWidget *parent = nullptr,
                 const st::SplitStyle &style = st::split);

    bool isTwoColumns() const { return m_twoColumns; }
    bool isTwoColumnsWidth(int width) const;
    QWidget *mainPart() const { return m_main; }
    QWidget *sidePart() const { return m_side; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange(bool twoColumns);

    const st::SplitStyle *m_style;
    QWidget *m_main;
    QWidget *m_side;
    QScrollArea *m_mainScroll;
    QScrollArea *m_sideScroll;
    QWidget *m_column = nullptr; // the one column of the narrow arrangement
    bool m_twoColumns = false;
    bool m_arranged = false;
};

} // namespace brisq::app
