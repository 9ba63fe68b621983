#pragma once

#include <QString>

namespace brisq::server {

// Where the local backend "sends" e-mails: one text file per message in a folder, owner-only
// (the links carry one-time tokens).
class Outbox {
public:
    explicit Outbox(QString folder)
        : m_folder(std::move(folder))
    {
    }
    const QString &folder() const { return m_folder; }
    // Writes one message; returns false when it could not be written whole.
    bool write(const QString &kind, const QString &to, const QString &subject,
               const QString &body) const;

private:
    QString m_folder;
};

} // namespace brisq::server
