// The network transport's thread ends with the application object, even while a task that
// holds the transport waits for a reply (TransportExitProbe.cpp).
#include <QProcess>

#include <gtest/gtest.h>

TEST(TransportLifetime, NoNetworkThreadOutlivesTheApplicationObject)
{
    QProcess probe;
    probe.start(QStringLiteral(BRISQ_TRANSPORT_EXIT_PROBE), QStringList());
    ASSERT_TRUE(probe.waitForFinished(60000)) << "the probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardOutput().toStdString()
                                   << probe.readAllStandardError().toStdString();
}
