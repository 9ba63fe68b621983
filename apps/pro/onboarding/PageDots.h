#pragma once

#include <QList>
#include <QWidget>

namespace brisq::app {

// A row of page dots: the current one 22 wide, the others 7, all 7 high with corners 4. A
// change of the current page animates the widths over 250 ms (ease-in-out).
class PageDots : public QWidget {
    Q_OBJECT
public:
    explicit PageDots(int count, QWidget *parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int index, bool animated = true);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double widthOf(int index) const;

    int m_count;
    int m_current = 0;
    int m_previous = 0;
    qint64 m_startedAt = -1;
};

} // namespace brisq::app
