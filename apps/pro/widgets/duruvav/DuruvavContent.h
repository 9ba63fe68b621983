#pragma once

#include <QWidget>

namespace brisq::app {

// Keeps reading widths comfortable: from 780 of available width the child is centred in a
// column 780 wide on the page background; below that it fills the width.
class DuruvavContent : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 780;

    explicit DuruvavContent(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
};

} // namespace brisq::app
