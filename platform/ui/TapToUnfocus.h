#pragma once

#include <QObject>

namespace brisq::ui {

// A press anywhere outside the text field that holds the keyboard focus takes the focus away
// from it (a press on another field simply moves the focus there). Installed once on the
// application by its root.
class TapToUnfocus : public QObject {
    Q_OBJECT
public:
    static void install();

    // Whether the widget is a text-entry field (line edits, text edits, spin boxes...).
    static bool isTextField(const QObject *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace brisq::ui
