#pragma once

#include "apps/pro/widgets/duruvav/DuruvavTextField.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace brisq::app {

// A single-line field of the authentication screens: the kit's DuruvavTextField with the
// palette's field fill and border. Hidden text gets the eye toggle; Return runs the submit
// action. A validation message shows under the box, from the validator (validate()) or as
// given (setErrorText).
//
//   auto *email = new DuruvavField({.label = pickText("Email professionnel", "Correo
//                                   profesional"), .kind = DuruvavField::InputKind::Email});
//   auto *password = new DuruvavField({.label = ..., .obscure = true,
//                                      .onSubmitted = [this](const QString &) { login(); }});
//   password->setErrorText(pickText("Trop court", "Muy corta"));
class DuruvavField : public QWidget {
    Q_OBJECT
public:
    enum class InputKind { Text, Email, Phone, Number, Url, Name };

    struct Options {
        QString label;
        QString hint;
        QString text;
        InputKind kind = InputKind::Text;
        bool obscure = false; // hidden text with the eye toggle
        Glyph leadingIcon;
        QString prefixText;
        int maxLength = 0;                 // 0: no limit
        QValidator *inputFilter = nullptr; // the field takes it
        std::function<QString(const QString &)> validator;
        std::function<void(const QString &)> onChanged;
        std::function<void(const QString &)> onSubmitted;
    };

    explicit DuruvavField(Options options, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setLabel(const QString &label);
    void setHint(const QString &hint);
    bool isObscured() const;
    void setObscured(bool obscured);
    void setFieldEnabled(bool enabled);

    // Runs the validator, shows its message (or clears it); true when the text is valid.
    bool validate();
    // Shows a message under the box (empty clears it), whatever the validator says.
    void setErrorText(const QString &error);
    QString errorText() const;

    DuruvavTextField *textField() const { return m_field; }
    QLineEdit *lineEdit() const;

Q_SIGNALS:
    void textChanged(const QString &text);
    void submitted(const QString &text);

private:
    std::function<QString(const QString &)> m_validator;
    std::optional<QString> m_forcedError; // set only while setErrorText validates
    DuruvavTextField *m_field;
};

} // namespace brisq::app
