#include "shared_lib/auth/AuthErrors.h"

#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/utils/TransientRetry.h"

#include <initializer_list>
#include <optional>

namespace brisq::shared {

namespace {

bool containsAny(const QString &text, std::initializer_list<QLatin1StringView> words)
{
    for (QLatin1StringView word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

std::optional<QString> fromCode(const QString &code)
{
    using namespace Qt::StringLiterals;
    struct Rule {
        std::initializer_list<QLatin1StringView> codes;
        QLatin1StringView result;
    };
    static const Rule rules[] = {
        {{"email_exists"_L1, "user_already_exists"_L1}, auth_error::email_exists},
        {{"invalid_credentials"_L1}, auth_error::invalid_credentials},
        {{"email_not_confirmed"_L1}, auth_error::email_not_confirmed},
        {{"weak_password"_L1}, auth_error::weak_password},
        {{"over_email_send_rate_limit"_L1, "over_request_rate_limit"_L1}, auth_error::rate_limit},
        {{"email_provider_disabled"_L1, "unexpected_failure"_L1}, auth_error::server_error},
    };
    for (const Rule &rule : rules) {
        for (QLatin1StringView known : rule.codes) {
            if (code == known)
                return QString(rule.result);
        }
    }
    return std::nullopt;
}

std::optional<QString> fromMessage(const QString &message)
{
    using namespace Qt::StringLiterals;
    if (containsAny(message, {"already registered"_L1, "already exists"_L1}))
        return QString(auth_error::email_exists);
    if (containsAny(message, {"invalid login"_L1, "invalid credentials"_L1}))
        return QString(auth_error::invalid_credentials);
    if (message.contains("email not confirmed"_L1))
        return QString(auth_error::email_not_confirmed);
    if (message.contains("weak"_L1) && message.contains("password"_L1))
        return QString(auth_error::weak_password);
    if (containsAny(message, {"rate limit"_L1, "too many"_L1}))
        return QString(auth_error::rate_limit);
    if (message.contains("network"_L1))
        return QString(auth_error::network);
    return std::nullopt;
}

std::optional<QString> fromAuthError(const backend::AuthError &error)
{
    if (auto code = fromCode(error.code()))
        return code;
    if (error.status() == 429)
        return QString(auth_error::rate_limit);
    if (error.status() >= 500)
        return QString(auth_error::server_error);
    return fromMessage(error.message().toLower());
}

} // namespace

QString mapAuthError(const std::exception &error)
{
    if (const auto *auth = dynamic_cast<const backend::AuthError *>(&error)) {
        if (auto code = fromAuthError(*auth))
            return *code;
    }
    if (isTransientNetworkError(error))
        return QString(auth_error::network);
    return QString(auth_error::unknown);
}

QString mapAuthError(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return mapAuthError(e);
    } catch (...) {
    }
    return QString(auth_error::unknown);
}

bool refusalConcernsEmail(const std::exception &error)
{
    const auto *auth = dynamic_cast<const backend::AuthError *>(&error);
    return auth && auth->message().toLower().contains(QLatin1StringView("email"));
}

} // namespace brisq::shared
