#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace brisq::test {

// The gateway program owning its own cluster in a throw-away folder, run as a process;
// whatever it left running is stopped at the end.
class OwnClusterGateway : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts the program on the folder (a new cluster is made and migrated first) with
    // `--data DIR` and `extraArguments`; its address, invalid when it did not report ready.
    QUrl startGateway(const QStringList &extraArguments = {});
    // The status of a one-row anonymous read.
    int readStatus(const QUrl &gateway);
    // The server's process id as its pid file names it; 0 when there is none.
    qint64 serverPid() const;
    // The server's own data folder (its processes work there).
    QString serverDataDir() const;

    QTemporaryDir m_dir;
    QProcess m_gateway;
    QByteArray m_anonKey;
};

} // namespace brisq::test
