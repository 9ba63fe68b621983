#pragma once

#include "backend/cluster/Cluster.h"
#include "backend/cluster/Migrations.h"

namespace brisq::test {

// Makes `name` a template database holding exactly `files` applied: kept when the checksum
// stored with it matches, otherwise rebuilt from scratch (a file added or changed since).
// Gives whether it was rebuilt, else the reason (the old template is then left as it was).
server::Expected<bool, QString> ensureTemplate(const server::Cluster &cluster,
                                               server::DbConnection &admin, const QString &name,
                                               const QList<server::MigrationFile> &files);

// Drops a database, template or not, ending its sessions.
server::Expected<void, QString> dropDatabase(server::DbConnection &admin, const QString &name);

} // namespace brisq::test
