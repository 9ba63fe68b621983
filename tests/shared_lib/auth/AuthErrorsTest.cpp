/*
 * Checks that `mapAuthError` turns a failure into a short code string. For refusals of the
 * authentication service, the error code decides first, then the HTTP status, then words in the
 * message; other exceptions become "network" when transient and "unknown" otherwise. Each table
 * row is tried both as the error object and wrapped in a `std::exception_ptr`, so the two
 * overloads must agree on every row.
 */
#include "shared_lib/auth/AuthErrors.h"

#include "platform/backend_client/common/BackendError.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;
using brisq::shared::mapAuthError;

namespace {

// One refusal with its service code, HTTP status and message, and the string it must map to. The
// rows show that an unknown code such as "something_new" with status 500 ignores a recognisable
// message, and that 422 with the plain password-length message maps to "unknown" while "too weak"
// maps to "weak_password".
struct AuthCase {
    const char *code;
    int status;
    const char *message;
    const char *expected;
};

// Refusals of the authentication service: the code decides first, then the status, then the
// message's words.
const AuthCase kAuthCases[] = {
    {"user_already_exists", 422, "User already registered", "email_exists"},
    {"email_exists", 422, "", "email_exists"},
    {"invalid_credentials", 400, "Invalid login credentials", "invalid_credentials"},
    {"email_not_confirmed", 400, "Email not confirmed", "email_not_confirmed"},
    {"weak_password", 422, "Password should be at least 6 characters.", "weak_password"},
    {"over_email_send_rate_limit", 429, "", "rate_limit"},
    {"over_request_rate_limit", 400, "", "rate_limit"},
    {"email_provider_disabled", 400, "", "server_error"},
    {"unexpected_failure", 400, "", "server_error"},
    // a known code wins over the status, the status over the message
    {"weak_password", 503, "", "weak_password"},
    {"", 429, "", "rate_limit"},
    {"", 503, "", "server_error"},
    {"something_new", 500, "User already registered", "server_error"},
    {"", 422, "User already registered", "email_exists"},
    {"", 422, "A user with this email already exists", "email_exists"},
    {"", 400, "INVALID LOGIN credentials", "invalid_credentials"},
    {"", 400, "Invalid credentials given", "invalid_credentials"},
    {"", 400, "Email not confirmed", "email_not_confirmed"},
    {"", 422, "Password is too weak", "weak_password"},
    {"", 422, "Password should be at least 6 characters", "unknown"},
    {"", 400, "Email rate limit exceeded", "rate_limit"},
    {"", 400, "Too many requests", "rate_limit"},
    {"", 0, "Network request failed", "network"},
    {"", 499, "boom", "unknown"},
    {"", 0, "", "unknown"},
};

} // namespace

TEST(MapAuthErrorTest, RefusalsOfTheAuthenticationService)
{
    for (const AuthCase &c : kAuthCases) {
        // The error is built as message, status, code, which is the reverse of the table's order.
        const backend::AuthError error(QString::fromUtf8(c.message), c.status,
                                       QString::fromUtf8(c.code));
        EXPECT_EQ(mapAuthError(error), QString::fromUtf8(c.expected))
            << c.code << " / " << c.status << " / " << c.message;
        // Wrapping the same error exercises the path that rethrows and inspects it, which must
        // reach the same string.
        EXPECT_EQ(mapAuthError(std::make_exception_ptr(error)), QString::fromUtf8(c.expected));
    }
}

// A network or timeout error maps to "network", as does a plain runtime error whose text names a
// socket failure. A REST error stays "unknown" despite its status and code, and so does a runtime
// error whose text merely contains "password". An empty exception pointer and a thrown `int` also
// map to "unknown" instead of throwing.
TEST(MapAuthErrorTest, OtherFailuresAreNetworkWhenTransientElseUnknown)
{
    EXPECT_EQ(mapAuthError(backend::NetworkError(QStringLiteral("Connection refused"))), "network");
    EXPECT_EQ(mapAuthError(backend::TimeoutError(std::chrono::seconds(10))), "network");
    EXPECT_EQ(mapAuthError(std::runtime_error("SocketException: Connection reset by peer")),
              "network");
    EXPECT_EQ(mapAuthError(backend::RestError(QStringLiteral("duplicate key"), 409,
                                              QStringLiteral("23505"))),
              "unknown");
    EXPECT_EQ(mapAuthError(std::runtime_error("password")), "unknown");
    EXPECT_EQ(mapAuthError(std::exception_ptr()), "unknown");
    EXPECT_EQ(mapAuthError(std::make_exception_ptr(42)), "unknown");
}
