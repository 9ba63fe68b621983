#pragma once

#include <QLabel>

namespace brisq::app {

// A one-line label that may be narrower than its text: it keeps the whole text (text(), the
// accessible name) and paints it cut with an ellipsis where it does not fit. Its minimum width
// is the ellipsis alone; its size hint is the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
