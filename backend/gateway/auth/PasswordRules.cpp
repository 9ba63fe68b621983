/*
 * Checks a password against the rules in PasswordRules.h. A new password adds the minimum length
 * and then runs the sign-in checks, so a NUL is reported before any length problem.
 */
#include "backend/gateway/auth/PasswordRules.h"

namespace brisq::server::auth {

bool hasNul(const QString &text)
{
    return text.contains(QChar(u'\0'));
}

PasswordProblem signInPasswordProblem(const QString &password)
{
    if (hasNul(password))
        return PasswordProblem::Nul;
    // The length is counted in UTF-8 bytes, so 40 "é" characters make 80 bytes and are too long.
    if (password.toUtf8().size() > kMaxPasswordBytes)
        return PasswordProblem::TooLong;
    return PasswordProblem::None;
}

PasswordProblem newPasswordProblem(const QString &password)
{
    if (hasNul(password))
        return PasswordProblem::Nul;
    // Counted in code points: an emoji counts as 1, not as its 2 UTF-16 units.
    if (password.toUcs4().size() < kMinPasswordLength)
        return PasswordProblem::TooShort;
    return signInPasswordProblem(password);
}

} // namespace brisq::server::auth
