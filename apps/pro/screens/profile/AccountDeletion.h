#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace brisq::app {
class DuruvavField;
}

namespace brisq::app::profile {

// The password prompt of the deletion: one hidden field, "Annuler" (closes with nothing) and
// "Supprimer" in the error colour (closes with the text typed, which may be empty).
class PasswordPromptDialog : public QWidget {
    Q_OBJECT
public:
    explicit PasswordPromptDialog(QWidget *parent = nullptr);

    DuruvavField *passwordField() const { return m_password; }
    void confirm();

private:
    DuruvavField *m_password;
};

// The password typed in the prompt, or nothing when cancelled or dismissed.
QCoro::Task<std::optional<QString>> askForPassword(QWidget *context);

// Deletes the signed-in account for good: the confirmation, the password prompt, then, under
// a loader nobody can dismiss, the password checked again and the backend's "delete-account".
// A wrong password or a refusal is told in a snack bar and the user stays signed in. Once the
// backend deleted the account the user signs out and the whole navigation becomes the sign-in
// screen, whatever the sign-out answers (a failure there is only logged: the account is gone).
// Never throws.
QCoro::Task<void> deleteAccount(QWidget *context);

} // namespace brisq::app::profile
