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

    struct Outcome {
        int exitCode = -1;
        QString output; // stdout and stderr together
        bool ok() const { return exitCode == 0; }
    };
    // Runs `program` (a name in PostgreSQL's bin folder) with `arguments` and waits.
    static Outcome run(const QString &program, const QStringList &arguments,
                       int timeoutMs = 120000);
};

} // namespace brisq::server
