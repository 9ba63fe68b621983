#pragma once

#include <QString>

namespace brisq::server::auth {

inline constexpr int kMinPasswordLength = 6;
// bcrypt reads no further: a longer password would sign in with any tail.
inline constexpr int kMaxPasswordBytes = 72;

// Text reaches the database as C strings, which end at a NUL: anything after it would be
// dropped without a word.
bool hasNul(const QString &text);

enum class PasswordProblem { None, Nul, TooShort, TooLong };

// What is wrong with a new password (sign-up, change, a mailed link's page): a NUL, fewer
// than kMinPasswordLength characters (code points, not UTF-16 units), or more than bcrypt
// reads.
PasswordProblem newPasswordProblem(const QString &password);

// A password given to sign in: only a NUL or a length bcrypt would cut are refused.
PasswordProblem signInPasswordProblem(const QString &password);

} // namespace brisq::server::auth
