#pragma once

#include <QString>
#include <QWidget>

namespace brisq::ui {

// A question with two answers. The caller gives every text (in the user's language); an empty
// cancel label leaves a single button.
struct ConfirmRequest {
    QString title;
    QString message;
    QString confirmLabel;
    QString cancelLabel;
    bool destructive = false; // the confirm button takes the error colour
    bool dismissible = true;  // the scrim and Escape answer "cancel"
};

// A question answered with a line of text.
struct InputRequest {
    QString title;
    QString message;
    QString initialText;
    QString placeholder;
    QString confirmLabel;
    QString cancelLabel;
    bool dismissible = true;
    // Above 0: the field takes no more characters, and a counter "n/max" tells how many it holds.
    int maxLength = 0;
};

// The contents of the built-in dialogs. Their buttons finish the layer holding them: a confirm
// dialog with true or false, an input dialog with the text (a QString) or nothing.
QWidget *makeConfirmContent(const ConfirmRequest &request);
QWidget *makeInputContent(const InputRequest &request);

} // namespace brisq::ui
