#pragma once

// The account actions that first ask for the current password again: changing the password
// and deleting the account through the backend's "delete-account" function. The password is
// checked by a password sign-in with the account's e-mail address (the session is renewed for
// the same user). Passwords are never logged nor kept.
//
//   if (auto problem = passwordChangeProblem(current, next, confirmation)) show(*problem);
//   co_await AccountSecurity().changePassword(current, next);
//   co_await AccountSecurity().deleteAccount(password); // then sign out and leave
#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

inline constexpr int kMinPasswordLength = 6;

// The checks of the change-password form before any call, in this order (texts as typed).
enum class PasswordChangeProblem { EmptyField, TooShort, Mismatch };
std::optional<PasswordChangeProblem> passwordChangeProblem(const QString &current,
                                                           const QString &next,
                                                           const QString &confirmation);

// The signed-in account has no e-mail address (or nobody is signed in): no password can be
// checked.
class NoAccountEmailError : public std::exception {
public:
    const char *what() const noexcept override { return "no e-mail address for the account"; }
};

// The authentication service refused the current password (a wrong or empty password).
class WrongPasswordError : public std::exception {
public:
    const char *what() const noexcept override { return "invalid_credentials"; }
};

// "delete-account" answered with a refusal; code() is its text ("salon_has_staff", ...).
class AccountDeletionRefusedError : public std::exception {
public:
    explicit AccountDeletionRefusedError(const QString &code);
    const QString &code() const { return m_code; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_code;
    QByteArray m_what;
};

// Whether a failure of the password update is the service's refusal of a weak password (its
// code, or its message speaking of "weak", "at least" or "6 char").
bool isWeakPasswordRefusal(const std::exception_ptr &failure);

class AccountSecurity {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit AccountSecurity(backend::SupabaseClient *client = nullptr);

    // The signed-in account's e-mail address; empty when nobody is signed in or it has none.
    QString accountEmail() const;

    // Checks the current password, then sets the new one. NoAccountEmailError without an
    // address, WrongPasswordError when the current password is refused (nothing changed);
    // the update's own failure reaches the caller (the old password stays in force).
    QCoro::Task<void> changePassword(QString currentPassword, QString newPassword) const;

    // Checks the password, then calls "delete-account". NoAccountEmailError,
    // WrongPasswordError, AccountDeletionRefusedError for a refusal (nothing deleted); other
    // failures reach the caller. On return the account is gone: the caller signs out.
    QCoro::Task<void> deleteAccount(QString password) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
