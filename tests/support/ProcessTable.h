#pragma once

#include <QList>
#include <QString>

namespace brisq::test {

// Processes as /proc shows them, for tests that watch programs come and go.

// Running (a finished process not yet collected counts as gone).
bool processRuns(qint64 pid);
// The processes whose working folder is `dir`: a PostgreSQL server and every one of its
// processes work in the server's data folder.
QList<qint64> processesWorkingIn(const QString &dir);
// The processes holding a flock on the file (shared or exclusive; waiters not counted).
QList<qint64> flockHolders(const QString &path);

} // namespace brisq::test
