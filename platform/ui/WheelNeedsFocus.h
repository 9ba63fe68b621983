#pragma once

#include <QObject>

class QWidget;

namespace brisq::ui {

// Drop-downs and spin fields take the mouse wheel only while they hold the keyboard focus: a
// wheel turned over one that is not focused scrolls the area around it instead of changing
// its value unseen. Such fields are also given the focus by a click or Tab only, never by the
// wheel (Qt::StrongFocus). Installed once on the application by its root.
class WheelNeedsFocus : public QObject {
    Q_OBJECT
public:
    static void install();

    // The drop-down or spin field the widget is, or lies in (inside its window); null when none.
    static QWidget *valueField(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace brisq::ui
