#pragma once

#include "platform/local_backend/LocalBackendLauncher.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisq::test {

// A private folder for one test: the backend's data folder and stand-in backend programs.
// It lets the PostgreSQL server user pass through (as root the cluster runs as that user),
// so the cluster stays inside it and goes with it.
class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataDir() const { return m_folder.path() + QStringLiteral("/backend"); }
    platform::LocalBackendOptions options(const QString &program) const;
    // An executable shell script in the folder; returns its path.
    QString script(const QString &name, const QByteArray &body) const;
    // Script lines that keep a stand-in running until SIGTERM, which stops it at once (its
    // trap runs as soon as `wait` is interrupted) with nothing left behind.
    static const QByteArray kRunUntilStopped;
    // A stand-in that prints the ready line with this address, then waits to be stopped.
    QString readyStandIn(const QString &url) const;
    QString statePath() const { return dataDir() + QStringLiteral("/launcher.json"); }

private:
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/brisq-launcher-XXXXXX")};
};

} // namespace brisq::test
