#pragma once

// What the sign-up screen becomes when the backend waits for the e-mail to be confirmed: the
// app bar, then, centred and at most 400 wide, the sun, "Vérifiez votre e-mail", the text
// naming the address, the hint about junk mail and the button to the sign-in screen. The back
// button and the button both call onLogin.
#include <QWidget>

#include <functional>

class QLabel;

namespace brisq::app {

class DuruvavPrimaryButton;

class SignupConfirmationView : public QWidget {
    Q_OBJECT
public:
    SignupConfirmationView(QString email, std::function<void()> onLogin, QWidget *parent = nullptr);

    QString email() const { return m_email; }

private:
    void render();

    QString m_email;
    QLabel *m_title;
    QLabel *m_text;
    QLabel *m_hint;
    DuruvavPrimaryButton *m_button;
};

} // namespace brisq::app
