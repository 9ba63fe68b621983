#include "platform/backend_client/common/BackendError.h"

#include <QStringList>

namespace brisq::backend {

BackendError::BackendError(QString message, int status, QString code, QString details, QString hint)
    : m_message(std::move(message))
    , m_status(status)
    , m_code(std::move(code))
    , m_details(std::move(details))
    , m_hint(std::move(hint))
{
    m_what = text().toStdString();
}

QString BackendError::text() const
{
    QStringList parts;
    if (m_status > 0)
        parts << QStringLiteral("HTTP %1").arg(m_status);
    if (!m_code.isEmpty())
        parts << QStringLiteral("code ") + m_code;
    if (!m_details.isEmpty())
        parts << QStringLiteral("details ") + m_details;
    if (!m_hint.isEmpty())
        parts << QStringLiteral("hint ") + m_hint;
    if (parts.isEmpty())
        return m_message;
    return m_message + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

TimeoutError::TimeoutError(std::chrono::milliseconds limit)
    : BackendError(QStringLiteral("Timed out after %1 ms").arg(limit.count()), 0,
                   QStringLiteral("timeout"))
{
}

QString errorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const BackendError *>(&error))
        return own->text();
    return QString::fromUtf8(error.what());
}

QString errorText(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace brisq::backend
