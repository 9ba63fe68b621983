#include "shared_lib/utils/ErrorLog.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/plugins/CrashReporter.h"
#include "platform/plugins/Plugins.h"

#include <QDebug>

namespace brisq {

void logError(const QString &where, const QString &error, const QString &stack)
{
    qDebug().noquote() << where + QStringLiteral(": ") + error;
    try {
        if (platform::CrashReporter *reporter = platform::Plugins::crashReporter())
            reporter->recordError(where, error, stack, false);
    } catch (...) {
        // Reporting a failure must never become one.
    }
}

void logError(const QString &where, const std::exception &error, const QString &stack)
{
    logError(where, backend::errorText(error), stack);
}

void logError(const QString &where, const std::exception_ptr &error, const QString &stack)
{
    logError(where, backend::errorText(error), stack);
}

} // namespace brisq
