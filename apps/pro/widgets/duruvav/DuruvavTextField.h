#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavEyeToggle.h"
#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QPointer>
#include <QValidator>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace brisq::app {

// A form field of the kit in its style (st::textField): an optional upper-cased label above
// (mono 9.5, textDisabled), then a box with corners 6 (50 high for one line; multi-line boxes grow
// with 13 of padding) holding an optional leading icon, prefix text, the text, suffix text and, for
// hidden text, the eye toggle; under the box the validation message with a warning icon. The border
// is `border` (or the given colour) and danger while a message shows; focus does not change it.
class DuruvavTextField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString hint;
        QString text;
        Glyph leadingIcon;
        QString prefixText;
        QString suffixText;
        int maxLength = 0; // 0: no limit
        // The box's own width (0: the field's); the label and the message keep the field's
        // width, so a message longer than a narrow box is read whole.
        int boxWidth = 0;
        // What Return does before the submit callback: Next moves the focus on, Done (and Go,
        // Search, Send) lets it go; Default leaves it where it is.
        Qt::EnterKeyType keyboardAction = Qt::EnterKeyDefault;
        int lines = 1;     // more than 1: a multi-line field
        bool obscure = false;
        bool readOnly = false;
        bool enabled = true;
        KitColor fillColor;   // default: surfaceVariant
        KitColor borderColor; // default: border
        Qt::Alignment alignment = Qt::AlignLeft;
        Qt::InputMethodHints inputHints = Qt::ImhNone;
        QValidator *inputFilter = nullptr; // single-line fields; the field takes it
        std::function<QString(const QString &)> validator;
        std::function<void(const QString &)> onChanged;
        std::function<void(const QString &)> onSubmitted;
    };

    explicit DuruvavTextField(Options options, QWidget *parent = nullptr,
                              const st::TextFieldStyle &style = st::textField);

    QString text() const;
    void setText(const QString &text); // from code: no change report
    bool isObscured() const { return m_obscured; }
    void setObscured(bool obscured);
    void setFieldEnabled(bool enabled);
    void setReadOnly(bool readOnly);
    void setLabel(const QString &label);
    void setHint(const QString &hint);

    // Runs the validator: shows its message (or clears it) and says whether the text is valid.
    // Once it ran, every change of the text (typed or set) runs it again, so the message goes
    // as soon as the text is right.
    bool validate();
    QString errorText() const { return m_error; }

    // What the box is painted with now.
    QColor fillColor() const;
    QColor borderColor() const;
    QColor textColor() const;

    QWidget *editor() const; // the line or multi-line editor (the one that takes focus)
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_multi; }
    DuruvavEyeToggle *eyeToggle() const { return m_eye; }

Q_SIGNALS:
    void textChanged(const QString &text);
    void submitted(const QString &text);

private:
    void applyStyle();
    void userEdited();
    void recheck();
    void runKeyboardAction();

    const st::TextFieldStyle *m_style;
    Options m_options;
    QString m_error;
    bool m_checked = false; // validate() ran: the message follows the text
    bool m_obscured;
    QLabel *m_label;
    QWidget *m_box;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QLabel *m_prefix = nullptr;
    QLabel *m_suffix = nullptr;
    DuruvavEyeToggle *m_eye = nullptr;
    QWidget *m_errorRow;
    QLabel *m_errorLabel;
};

} // namespace brisq::app
