#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;

namespace brisq::app {

class DuruvavField;
class DuruvavActionButton;
class DuruvavGhostButton;

// The password-reset dialog's content: one e-mail field (prefilled), the error text under it,
// "Annuler" (closes with no value) and "Envoyer" (sends the reset e-mail; the dialog then
// closes with true). Opened with ui::Presenter(this).showDialog(new ForgotPasswordDialog(e)).
class ForgotPasswordDialog : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordDialog(const QString &email, QWidget *parent = nullptr);

    bool isSending() const { return m_sending; }
    QString errorText() const { return m_error; }

    // Where the reset e-mail's link leads: "/auth/reset-password" of the product's site.
    static QString resetRedirect();

private:
    QCoro::Task<void> _send();
    void renderTexts();
    void setSending(bool sending);

    bool m_sending = false;
    QString m_error;
    QLabel *m_title;
    DuruvavField *m_email;
    DuruvavGhostButton *m_cancel;
    DuruvavActionButton *m_send;
};

} // namespace brisq::app
