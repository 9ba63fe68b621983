#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"

namespace brisq::app {

// One line of a list: the content on the left, an optional trailing widget, a caret and a
// divider below; tapping it runs the click.
class ListLine : public KitButton {
    Q_OBJECT
public:
    ListLine(QWidget *content, QWidget *trailing, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace brisq::app
