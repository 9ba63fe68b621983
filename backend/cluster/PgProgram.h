#pragma once

#include "backend/common/Expected.h"

#include <QString>
#include <QStringList>

namespace brisq::server {

// Runs the PostgreSQL programs (initdb, pg_ctl). initdb and postgres refuse to run as root, so
// as root they run as the `postgres` OS user through runuser; otherwise as ourselves.
class PgProgram {
public:
    // The OS user the server runs as: "postgres" when we are root, else our own user.
    static QString serverUser();
    // Our own OS user name (the one the server's peer authentication admits).
    static QString ownUser();
    // True when files for the server must be handed to another user (we are root).
    static bool runsAsOtherUser();
    // Gives `path` to the server user (no-op unless we are root); else the reason.
    static Expected<void, QString> giveToServer(const QString &path);

    // The path of `program` in PostgreSQL's bin folder.
    static QString binary(const QString &program);
    // "NAME=value" entries the server's processes start with: C library allocator settings
    // that keep the memory of a large reply for the next one instead of handing it back to the
    // system and faulting it in again (see docs/backend.md, Cluster).
    static QStringList serverEnvironment();

    struct Outcome {
        int exitCode = -1;
        QString output; // stdout and stderr together
        bool ok() const { return exitCode == 0; }
    };
    // Runs `program` (a name in PostgreSQL's bin folder) with `arguments` and waits;
    // `environment` entries ("NAME=value") are added to ours.
    static Outcome run(const QString &program, const QStringList &arguments, int timeoutMs = 120000,
                       const QStringList &environment = {});
};

} // namespace brisq::server
