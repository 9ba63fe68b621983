#pragma once

// The short codes that authentication failures are reduced to; the screens translate them.
#include <QLatin1StringView>
#include <QString>

#include <exception>

namespace brisq::shared {

namespace auth_error {
inline constexpr QLatin1StringView email_exists{"email_exists"};
inline constexpr QLatin1StringView invalid_credentials{"invalid_credentials"};
inline constexpr QLatin1StringView email_not_confirmed{"email_not_confirmed"};
inline constexpr QLatin1StringView weak_password{"weak_password"};
inline constexpr QLatin1StringView rate_limit{"rate_limit"};
inline constexpr QLatin1StringView server_error{"server_error"};
inline constexpr QLatin1StringView network{"network"};
inline constexpr QLatin1StringView unknown{"unknown"};
} // namespace auth_error

// The code of any failure, first match wins: for a refusal of the authentication service
// (backend::AuthError) its code, then its HTTP status (429, then 500 or more), then words of
// its message; then any transient network failure gives "network"; anything else "unknown".
//
//   catch (...) { m_errorCode = mapAuthError(std::current_exception()); }
QString mapAuthError(const std::exception &error);
QString mapAuthError(const std::exception_ptr &error);

// Whether a refusal of the authentication service speaks of the e-mail address (its message
// names it), so a refused sign-in can blame the address rather than the password.
bool refusalConcernsEmail(const std::exception &error);

} // namespace brisq::shared
