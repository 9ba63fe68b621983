#pragma once

// The failures of the profile's own-row reads and writes.
#include <QByteArray>
#include <QString>

#include <exception>

namespace brisq::shared {

// The signed-in user has no `professionals` row (or nobody is signed in).
class ProfileMissingError : public std::exception {
public:
    explicit ProfileMissingError(const QString &userId)
        : m_text(QStringLiteral("Fiche professionnelle absente pour %1").arg(userId).toUtf8())
    {
    }
    const char *what() const noexcept override { return m_text.constData(); }

private:
    QByteArray m_text;
};

// A write to the own row reached no row: it is gone, or nobody is signed in.
class ProfileNotWritableError : public std::exception {
public:
    const char *what() const noexcept override
    {
        return "permission-denied: professional row not writable";
    }
};

} // namespace brisq::shared
