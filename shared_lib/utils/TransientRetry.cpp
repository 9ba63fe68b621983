#include "shared_lib/utils/TransientRetry.h"

#include "platform/backend_client/common/BackendError.h"

#include <QStringList>

namespace brisq {

bool isTransientNetworkErrorText(const QString &text)
{
    static const QStringList markers{
        QStringLiteral("socketexception"),
        QStringLiteral("failed host lookup"),
        QStringLiteral("connection closed"),
        QStringLiteral("connection reset"),
        QStringLiteral("connection refused"),
        QStringLiteral("connection terminated"),
        QStringLiteral("connection attempt failed"),
        QStringLiteral("network is unreachable"),
        QStringLiteral("software caused connection abort"),
        QStringLiteral("handshakeexception"),
        QStringLiteral("clientexception"),
        QStringLiteral("timeoutexception"),
        QStringLiteral("timed out"),
        QStringLiteral("os error"),
        QStringLiteral("httpexception"),
        QStringLiteral("xmlhttprequest"),
        QStringLiteral("fetch"),
        QStringLiteral("authretryablefetchexception"),
    };
    static const QStringList statuses{QStringLiteral("500"), QStringLiteral("502"),
                                      QStringLiteral("503"), QStringLiteral("504")};
    static const QStringList words{QStringLiteral("gateway"), QStringLiteral("unavailable"),
                                   QStringLiteral("server"), QStringLiteral("timeout")};
    const QString lower = text.toLower();
    for (const QString &m : markers) {
        if (lower.contains(m))
            return true;
    }
    auto containsAny = [&lower](const QStringList &list) {
        for (const QString &s : list) {
            if (lower.contains(s))
                return true;
        }
        return false;
    };
    return containsAny(statuses) && containsAny(words);
}

bool isTransientNetworkError(const std::exception &error)
{
    if (dynamic_cast<const backend::TimeoutError *>(&error) ||
        dynamic_cast<const backend::NetworkError *>(&error))
        return true;
    return isTransientNetworkErrorText(backend::errorText(error));
}

bool isTransientNetworkError(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return isTransientNetworkError(e);
    } catch (...) {
        return false;
    }
}

} // namespace brisq
