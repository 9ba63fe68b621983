/*
 * Checks LocalCrashReporter, which writes each report as its own JSON file with reason, error,
 * stack and fatal fields into a folder. recordError writes only while collection is enabled.
 * installErrorHandlers turns framework critical and fatal messages and uncaught exceptions into
 * fatal reports, but only for as long as that reporter exists. reportsIn reads back every .json
 * file in a folder, sorted by file name, so each test counts and inspects what reached the disk,
 * including what a child process wrote before dying.
 */
#include "platform/plugins/crash/LocalCrashReporter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using brisq::platform::LocalCrashReporter;

namespace {

// An absent folder lists no entries and yields an empty list. A file that cannot be opened is
// skipped, and one that is not a JSON object contributes an empty object.
QList<QJsonObject> reportsIn(const QString &folder)
{
    QList<QJsonObject> reports;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            reports.append(QJsonDocument::fromJson(file.readAll()).object());
    }
    return reports;
}

} // namespace

TEST(LocalCrashReporter, WritesOneFilePerReportWhileCollectionIsOn)
{
    QTemporaryDir dir;
    // The crash-reports folder is not created here, so the reporter is expected to make it on its
    // first write.
    const QString folder = dir.filePath(QStringLiteral("crash-reports"));
    LocalCrashReporter reporter(folder);

    reporter.recordError(QStringLiteral("Erreur chargement RDV"), QStringLiteral("timeout"),
                         QStringLiteral("frame 1\nframe 2"), false);
    // The report recorded between disabling and re-enabling collection must leave no file, which
    // is why exactly two reports are counted below.
    reporter.setCollectionEnabled(false);
    reporter.recordError(QStringLiteral("ignored"), QStringLiteral("x"), {}, false);
    reporter.setCollectionEnabled(true);
    reporter.recordError(QStringLiteral("boot"), QStringLiteral("broken"),
                         LocalCrashReporter::captureStack(), true);

    const QList<QJsonObject> reports = reportsIn(folder);
    ASSERT_EQ(reports.size(), 2);
    // The test does not rely on file names giving any order, so the two reports are told apart by
    // their fatal flag instead of by position.
    QJsonObject nonFatal = reports[0], fatal = reports[1];
    if (nonFatal[QStringLiteral("fatal")].toBool())
        std::swap(nonFatal, fatal);
    EXPECT_EQ(nonFatal[QStringLiteral("reason")].toString(),
              QStringLiteral("Erreur chargement RDV"));
    EXPECT_EQ(nonFatal[QStringLiteral("error")].toString(), QStringLiteral("timeout"));
    EXPECT_EQ(nonFatal[QStringLiteral("stack")].toString(), QStringLiteral("frame 1\nframe 2"));
    EXPECT_FALSE(nonFatal[QStringLiteral("fatal")].toBool());
    EXPECT_TRUE(fatal[QStringLiteral("fatal")].toBool());
    EXPECT_FALSE(fatal[QStringLiteral("stack")].toString().isEmpty());
}

TEST(LocalCrashReporter, FrameworkErrorsBecomeFatalReportsWhileItHoldsTheHandlers)
{
    QTemporaryDir dir;
    {
        LocalCrashReporter reporter(dir.path());
        reporter.installErrorHandlers();
        // A warning must not produce a report; only the critical message is expected on disk.
        qWarning("a warning is not an error");
        qCritical("the framework failed");
    }
    // The reporter was destroyed at the end of the block, so this message must not be written; the
    // count of one below covers both this message and the warning.
    qCritical("after the reporter is gone");

    const QList<QJsonObject> reports = reportsIn(dir.path());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0][QStringLiteral("fatal")].toBool());
    // Only the start of the error text is checked, so the reporter may append more after the
    // message.
    EXPECT_TRUE(reports[0][QStringLiteral("error")].toString().startsWith(
        QStringLiteral("the framework failed")));
}

TEST(LocalCrashReporterDeathTest, UncaughtErrorsAreReportedBeforeTheProgramEnds)
{
    // The fast style runs each statement in a forked child. The children write their reports into
    // the temporary folders on disk, and the parent reads them after both deaths.
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir dir;
    // Each death gets its own folder, so each count of one belongs to exactly one kind of failure.
    const QString uncaught = dir.filePath(QStringLiteral("uncaught"));
    const QString fatal = dir.filePath(QStringLiteral("fatal"));

    // An empty pattern accepts any output; the test only requires that the child dies and leaves a
    // report.
    EXPECT_DEATH(
        {
            LocalCrashReporter reporter(uncaught);
            reporter.installErrorHandlers();
            try {
                throw std::runtime_error("nobody caught this");
            } catch (...) {
                // Calling std::terminate inside the catch block leaves the exception as the
                // current one. A terminate handler can therefore still read its message, which the
                // report is expected to carry word for word.
                std::terminate();
            }
        },
        "");
    // The qFatal text must still reach the error output after the report is written, because the
    // death assertion matches it.
    EXPECT_DEATH(
        {
            LocalCrashReporter reporter(fatal);
            reporter.installErrorHandlers();
            qFatal("cannot go on");
        },
        "cannot go on");

    const QList<QJsonObject> uncaughtReports = reportsIn(uncaught);
    ASSERT_EQ(uncaughtReports.size(), 1);
    EXPECT_EQ(uncaughtReports[0][QStringLiteral("error")].toString(),
              QStringLiteral("nobody caught this"));
    EXPECT_TRUE(uncaughtReports[0][QStringLiteral("fatal")].toBool());
    const QList<QJsonObject> fatalReports = reportsIn(fatal);
    ASSERT_EQ(fatalReports.size(), 1);
    // startsWith again allows extra text after the message.
    EXPECT_TRUE(fatalReports[0][QStringLiteral("error")].toString().startsWith(
        QStringLiteral("cannot go on")));
}
