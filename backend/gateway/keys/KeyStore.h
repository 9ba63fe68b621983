#pragma once

#include "backend/common/Expected.h"

#include <QByteArray>
#include <QString>

namespace brisq::server {

// The keys of one data folder: the JWT secret and the two API keys signed with it (the
// anonymous key, public; the service-role key, secret). Generated on first start and kept in
// an owner-only (0600) file.
struct Keys {
    QByteArray jwtSecret;
    QString anonKey;
    QString serviceRoleKey;

    // Loads `path`, or creates it when missing. Two processes starting together end up with
    // the same keys (the file is published atomically, first writer wins).
    static Expected<Keys, QString> loadOrCreate(const QString &path);
};

} // namespace brisq::server
