#include "shared_lib/auth/AccountSecurity.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/auth/AuthErrors.h"
#include "shared_lib/constants/AccountFunctions.h"
#include "shared_lib/services/ServiceSupport.h"

namespace brisq::shared {

namespace deletion = tables::delete_account;

namespace {

QString accountEmail(backend::SupabaseClient &client)
{
    const std::optional<backend::User> user = client.auth().currentUser();
    return user ? user->email : QString();
}

// A refusal of the password by the authentication service: a 4xx answer other than the rate
// limit (a wrong password is 400 "invalid_credentials", an empty one 400 "validation_failed").
bool refusesPassword(const std::exception_ptr &failure)
{
    const auto *auth = backend::detail::failureAs<backend::AuthError>(failure);
    return auth && auth->status() >= 400 && auth->status() < 500 && auth->status() != 429;
}

// The password sign-in that proves the user knows the current password; the session is
// renewed for the same account.
QCoro::Task<void> reauthenticateOn(backend::SupabaseClient &client, QString password)
{
    const QString email = accountEmail(client);
    if (email.isEmpty())
        throw NoAccountEmailError();
    const backend::Outcome<backend::AuthResponse> signedIn =
        co_await backend::outcomeOf(client.auth().signInWithPassword(email, password));
    if (signedIn.ok())
        co_return;
    if (refusesPassword(signedIn.error()))
        throw WrongPasswordError();
    std::rethrow_exception(signedIn.error());
}

QCoro::Task<void> changePasswordOn(backend::SupabaseClient &client, QString currentPassword,
                                   QString newPassword)
{
    co_await reauthenticateOn(client, std::move(currentPassword));
    backend::UserAttributes attributes;
    attributes.password = std::move(newPassword);
    co_await client.auth().updateUser(std::move(attributes));
}

QCoro::Task<void> deleteAccountOn(backend::SupabaseClient &client, QString password)
{
    co_await reauthenticateOn(client, std::move(password));
    const QVariant answer = co_await client.functions().invoke(QString(deletion::name));
    const QVariant refusal = answer.toMap().value(deletion::error);
    if (refusal.typeId() == QMetaType::QString)
        throw AccountDeletionRefusedError(refusal.toString());
}

} // namespace

std::optional<PasswordChangeProblem> passwordChangeProblem(const QString &current,
                                                           const QString &next,
                                                           const QString &confirmation)
{
    if (current.isEmpty() || next.isEmpty() || confirmation.isEmpty())
        return PasswordChangeProblem::EmptyField;
    if (next.size() < kMinPasswordLength)
        return PasswordChangeProblem::TooShort;
    if (next != confirmation)
        return PasswordChangeProblem::Mismatch;
    return std::nullopt;
}

AccountDeletionRefusedError::AccountDeletionRefusedError(const QString &code)
    : m_code(code)
    , m_what(code.toUtf8())
{
}

bool isWeakPasswordRefusal(const std::exception_ptr &failure)
{
    const auto *auth = backend::detail::failureAs<backend::AuthError>(failure);
    if (!auth)
        return false;
    if (auth->code() == auth_error::weak_password)
        return true;
    const QString message = auth->message().toLower();
    return message.contains(QLatin1String("weak")) || message.contains(QLatin1String("at least")) ||
           message.contains(QLatin1String("6 char"));
}

AccountSecurity::AccountSecurity(backend::SupabaseClient *client)
    : m_client(client)
{
}

QString AccountSecurity::accountEmail() const
{
    return shared::accountEmail(backendClient(m_client));
}

QCoro::Task<void> AccountSecurity::changePassword(QString currentPassword, QString newPassword) const
{
    return changePasswordOn(backendClient(m_client), std::move(currentPassword),
                            std::move(newPassword));
}

QCoro::Task<void> AccountSecurity::deleteAccount(QString password) const
{
    return deleteAccountOn(backendClient(m_client), std::move(password));
}

} // namespace brisq::shared
