#pragma once

#include <QString>

#include <stdexcept>

namespace brisq::platform {

// Why the local backend could not be started or reached, in words a person can act on.
class LocalBackendError : public std::runtime_error {
public:
    explicit LocalBackendError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace brisq::platform
